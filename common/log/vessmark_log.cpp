/*
 * Keeps recent engine log messages in a bounded buffer for later reading. The static calls share
 * one state object, which is a service of the current Runtime. Init makes the component's object,
 * empties the buffer and attaches a handler to the engine's logger; from then on each logged
 * message passes through HandleLog, which filters and stores it.
 */
#include "common/log/vessmark_log.h"

#include <fmt/format.h>

#include "common/misc/current_runtime.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace Vessmark::Common {

namespace {

struct VessmarkLogState {
    explicit VessmarkLogState(engine::Runtime& runtime) : logger(runtime.Log()) {}
    VessmarkLogState(const VessmarkLogState&) = delete;
    VessmarkLogState& operator=(const VessmarkLogState&) = delete;

    void HandleLog(const std::string& condition, const std::string& stackTrace,
                   engine::LogType type) {
        // Types are compared by their numeric value, and one above the filter's is dropped.
        // Exceptions are let through before that comparison, so their place in the order does not
        // matter.
        if (type != engine::LogType::Exception &&
            static_cast<int>(type) > static_cast<int>(logFilter)) {
            return;
        }
        // Push adds at the front, so once 100 messages are held the next one drops the oldest.
        currentMessages.Push({type, condition, stackTrace});
    }

    engine::Logger& logger;
    ExtendedStack<VessmarkLog::Message> currentMessages{VessmarkLog::c_BufferSize};
    bool guiEnabled = false;
    bool handlingEnabled = false;
    engine::LogType logFilter = engine::LogType::Error;
    // Declared last and so destroyed first, while the buffer and filter that the handler uses
    // still exist.
    engine::ScopedConnection handlerConnection;
};

VessmarkLogState& State() {
    return common::CurrentRuntime().Service<VessmarkLogState>();
}

std::string_view ColorOf(engine::LogType type) {
    switch (type) {
        case engine::LogType::Error:
        case engine::LogType::Exception:
            return "red";
        case engine::LogType::Warning:
            return "yellow";
        case engine::LogType::Assert:
        case engine::LogType::Log:
            return "gray";
    }
    // Reached only by a value that no case names.
    return "gray";
}

}  // namespace

std::string VessmarkLog::Message::ToString() const {
    return fmt::format("[{0}] {1} : {2}", engine::LogTypeName(Type), Condition, StackTrace);
}

std::string VessmarkLog::Message::ToColoredString() const {
    return fmt::format("<color={0}>{1}</color>", ColorOf(Type), ToString());
}

bool VessmarkLog::GUIEnabled() {
    return State().guiEnabled;
}

void VessmarkLog::SetGUIEnabled(bool value) {
    State().guiEnabled = value;
}

bool VessmarkLog::HandlingEnabled() {
    return State().handlingEnabled;
}

void VessmarkLog::SetHandlingEnabled(bool value) {
    VessmarkLogState& state = State();
    state.handlingEnabled = value;
    // The old connection goes first whatever the value is, so switching handling on twice still
    // stores each message once.
    state.handlerConnection.Disconnect();
    if (value) {
        state.handlerConnection = state.logger.MessageLogged.ConnectScoped(
            [&state](const std::string& condition, const std::string& stackTrace,
                     engine::LogType type) { state.HandleLog(condition, stackTrace, type); });
    }
}

engine::LogType VessmarkLog::LogFilter() {
    return State().logFilter;
}

void VessmarkLog::SetLogFilter(engine::LogType type) {
    State().logFilter = type;
}

const ExtendedStack<VessmarkLog::Message>& VessmarkLog::CurrentMessages() {
    return State().currentMessages;
}

void VessmarkLog::Clear() {
    State().currentMessages.Clear();
}

void VessmarkLog::Init() {
    engine::Runtime& runtime = common::CurrentRuntime();
    engine::SceneObject& object = runtime.CreateObject(std::string(kObjectName));
    object.AddComponent<VessmarkLog>();
    // A scene change would otherwise destroy the object, and OnObjectDestroyed would then stop the
    // storing.
    runtime.Scenes().KeepAcrossLoads(object);

    VessmarkLogState& state = State();
    // Emptied before the handler is attached, so messages arriving after that are kept.
    state.currentMessages = ExtendedStack<Message>(c_BufferSize);
    SetHandlingEnabled(true);
    state.logFilter = engine::LogType::Error;
    state.guiEnabled = false;
    runtime.Log().SetOutputEnabled(false);
}

void VessmarkLog::InstallStartupHook(engine::Runtime& runtime) {
    // Init works on the current Runtime, so `runtime` has to be the current one when the event
    // fires.
    runtime.Scenes().BeforeFirstSceneLoad.Connect([] { Init(); });
}

void VessmarkLog::OnObjectDestroyed() {
    // Only the handler is detached; the stored messages, the filter and the GUI flag stay as they
    // are.
    SetHandlingEnabled(false);
}

}  // namespace Vessmark::Common
