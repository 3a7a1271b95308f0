#pragma once

#include "engine/rx/unit.h"

namespace engine::rx {

class Disposable;
class DisposableGroup;
template <class T>
class Observer;
template <class T>
class Observable;
template <class T>
class Subject;
template <class T>
class ObservableValue;
template <class T>
class ReadOnlyObservableValue;
// Command<> is the command without an argument.
template <class T = Unit>
class Command;
template <class T>
class ObservableCollection;

}  // namespace engine::rx
