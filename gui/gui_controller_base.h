#pragma once

#include <functional>

#include "engine/core/ref.h"
#include "engine/core/signal.h"
#include "engine/ui/canvas.h"
#include "gui/display_mode.h"
#include "gui/ui_canvas_group_base.h"

namespace Vessmark::Gui {

// What the GUI stack needs of a controller: the mode it was shown with, its own canvas in a
// dialog mode, hiding and re-showing, open and close notifications, the back-key answer and the
// close request. Controllers are pooled, so one instance is shown, closed and shown again.
class GuiControllerBase : public UICanvasGroupBase {
public:
    using Action = std::function<void()>;

    bool DontDestroyWhenClose() const { return _dontDestroyWhenClose; }
    void SetDontDestroyWhenClose(bool value) { _dontDestroyWhenClose = value; }
    DisplayMode Mode() const { return _displayMode; }
    engine::ui::Canvas* OwnCanvas() const { return _canvas.Get(); }
    bool IsHidden() const { return _isHidden; }

    // Raised by Hide with the new hidden state.
    engine::Signal<bool> HiddenStateChanged;
    // Invoked when the open or the close animation has finished. Never empty.
    Action OnOpen = [] {};
    Action OnClose = [] {};

    // Resets the state of one show; called whenever the controller is despawned.
    virtual void Dispose() {}
    // Stores the mode; a dialog mode gives the controller its own canvas.
    virtual void Setup(DisplayMode mode);
    virtual void AnimateOpen() { OnOpen(); }
    virtual void AnimateClose() { OnClose(); }
    // Without an own canvas the controller moves out of view (anchored x 5000); with one the
    // canvas is switched off.
    virtual void Hide(bool hidden);
    // True when it handled the back key.
    virtual bool OnAndroidBackButton() { return true; }
    virtual bool InOwnCanvas() const { return IsDialogMode(_displayMode); }
    virtual void Close() = 0;

protected:
    GuiControllerBase() = default;
    GuiControllerBase(const GuiControllerBase& other);
    GuiControllerBase& operator=(const GuiControllerBase& other);

    virtual void OnHide(bool /*hidden*/) {}
    void SetHidden(bool hidden) { _isHidden = hidden; }

private:
    bool _dontDestroyWhenClose = false;
    DisplayMode _displayMode = DisplayMode::Persistent;
    engine::Ref<engine::ui::Canvas> _canvas;
    bool _isHidden = false;
};

}  // namespace Vessmark::Gui
