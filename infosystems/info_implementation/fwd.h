#pragma once

namespace InfoSystems {

// BaseInfoCore<> is the base every info shares; BaseInfoCore<T> registers under T.
template <class T = void>
class BaseInfoCore;
template <class T>
class BaseInfo;
template <class T>
class InfoList;
class Infos;

}  // namespace InfoSystems
