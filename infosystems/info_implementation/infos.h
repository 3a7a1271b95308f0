#pragma once

#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "common/singletons/singleton.h"
#include "engine/core/type_name.h"
#include "engine/rx/command.h"
#include "infosystems/info_implementation/fwd.h"
#include "infosystems/info_implementation/info_list.h"

namespace InfoSystems {

// A registration or removal as the registry announces it: the class the info is listed under
// and the info.
struct InfoEvent {
    std::type_index type;
    BaseInfoCore<>* info;
};

template <class T>
using Singleton =
    Vessmark::Common::Singleton<T, Vessmark::Common::SingletonObjectName::MarkedQualifiedName>;

// The registry of the infos that are enabled, one list per info class, each in the order of
// registration. A list, once asked for, lives as long as the registry, so a system may keep it.
// The commands notify synchronously, in subscription order.
class Infos final : public Singleton<Infos> {
public:
    Infos() = default;
    // A copy (an instantiated template) keeps the setting and starts with no lists.
    Infos(const Infos& other) : Singleton(other), _logDebug(other._logDebug) {}
    Infos& operator=(const Infos& other) {
        _logDebug = other._logDebug;
        return *this;
    }

    // Writes an information line for every registration and removal; set on a registry placed
    // in a scene, off on one made at run time.
    bool _logDebug = false;

    engine::rx::Command<InfoEvent> NewInfoAdded;
    engine::rx::Command<InfoEvent> InfoRemoved;

    // The list of class T; made without entries when T has none yet.
    template <class T>
    InfoList<T>& GetInfosOfType();

    // Appends `newInfo` to the list of T, stores its place in `node` and then announces it (so
    // a subscriber that disables the info at once finds the place to remove).
    template <class T>
    void AddInfo(T& newInfo, typename InfoList<T>::Node& node);
    // Takes the info out of the list of T at `node` and announces it; nothing when T has no list.
    template <class T>
    void RemoveInfo(T& info, typename InfoList<T>::Node node);

private:
    void WriteDebugLine(std::string_view what, std::string_view infoClass);

    std::unordered_map<std::type_index, std::unique_ptr<InfoListBase>> _infos;
};

template <class T>
InfoList<T>& Infos::GetInfosOfType() {
    std::unique_ptr<InfoListBase>& list = _infos[typeid(T)];
    if (!list) {
        list = std::make_unique<InfoList<T>>();
    }
    return static_cast<InfoList<T>&>(*list);
}

template <class T>
void Infos::AddInfo(T& newInfo, typename InfoList<T>::Node& node) {
    node = GetInfosOfType<T>().Append(newInfo);
    NewInfoAdded.Execute(InfoEvent{typeid(T), &newInfo});
    if (_logDebug) {
        WriteDebugLine("Added", engine::QualifiedTypeName<T>());
    }
}

template <class T>
void Infos::RemoveInfo(T& info, typename InfoList<T>::Node node) {
    const auto found = _infos.find(typeid(T));
    if (found == _infos.end()) {
        return;
    }
    static_cast<InfoList<T>&>(*found->second).Remove(node);
    InfoRemoved.Execute(InfoEvent{typeid(T), &info});
    if (_logDebug) {
        WriteDebugLine("Removed", engine::QualifiedTypeName<T>());
    }
}

}  // namespace InfoSystems
