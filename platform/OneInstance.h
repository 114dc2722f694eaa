// The one-instance accessor of the system's windows: the window is made on first use, reached
// through instance() for the rest of the run, and destroyed on request or with its owner. A
// window that is on its way out (closed and deleting itself, or being destroyed) counts as
// gone: the next instance() makes a fresh one, so a handler that shows a box once per item
// gets a working box each time.
#pragma once

#include <QPointer>

#include "platform/Window.h"

namespace platform {

template <class W> class OneInstance {
  public:
    // The one window (made, hidden, when there is none or it is on its way out).
    static W* instance() {
        if (!exists()) {
            slot_ = new W();
            W::afterCreate(slot_.data());
        }
        return slot_.data();
    }
    // True while the window exists and is not on its way out (asking does not make it).
    static bool exists() { return !slot_.isNull() && !slot_->retired(); }
    static void destroyInstance() { Window::destroy(slot_.data()); }

  protected:
    // What a window does right after it is made (nothing unless it says otherwise).
    static void afterCreate(W*) {}

  private:
    static inline QPointer<W> slot_;
};

} // namespace platform
