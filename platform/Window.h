// Base of the system's windows: a main window whose controls are registered by name (and by
// index for members of a control array), so behaviour code finds them as the forms name them.
#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QVector>

namespace platform {

class Window : public QMainWindow {
    Q_OBJECT
public:
    explicit Window(QWidget* parent = nullptr) : QMainWindow(parent) {}
    ~Window() override;

    // Ends the window's event wiring: from now on no handler of the window runs, whatever its
    // controls raise and whatever their signals carry. Taking a window apart moves the focus
    // and hides its controls while what the handlers work on is already gone, so every way of
    // destroying a window calls this first (its deferred delete, its one-instance teardown,
    // and at the latest this base's destructor). Calling it again does nothing.
    void endHandlers();
    // Destroys the window (nothing for null), its handlers ended first.
    static void destroy(Window* window);
    // True once the window is on its way out: a close was accepted on a window that deletes
    // itself on close (its deletion is pending), or its handlers have ended. Such a window
    // must not be shown again; whoever hands out the window makes a fresh one instead.
    bool retired() const { return deleteOnClosePending_ || handlersEnded_; }
    // Whether the window would refuse a close asked now (work under way, a rule of the shop).
    // The quit command asks every window first, so that a refusal leaves all of them open.
    virtual bool closeRefused() { return false; }
    // A window that answers a key itself (Escape closes or answers it) keeps the presses of
    // that key aimed at it: the application's key record does not also hand them to a poller
    // of key presses (KeyboardState::takePress). Keys by virtual key code (KeyCodes.h). The
    // toolkit's popups and dialogs keep every key without being told.
    void keepOwnKey(int virtualKey) { ownKeys_.insert(virtualKey); }
    bool keepsOwnKey(int virtualKey) const { return ownKeys_.contains(virtualKey); }

    // Registers a control under its form name; index >= 0 makes it a member of the array of
    // that name. Registration order is the form's creation order.
    void registerControl(const QString& name, QWidget* control, int index = -1) {
        const QString key = index < 0 ? name : name + "(" + QString::number(index) + ")";
        controls_.insert(key, control);
        order_.push_back(key);
        if (index >= 0) {
            auto& arr = arrays_[name];
            if (arr.size() <= index)
                arr.resize(index + 1);
            arr[index] = control;
        }
    }
    QWidget* controlWidget(const QString& name, int index = -1) const {
        const QString key = index < 0 ? name : name + "(" + QString::number(index) + ")";
        return controls_.value(key).data();
    }
    // The control of that name (and index), or null when the form has none of that kind.
    template <class T> T* control(const QString& name, int index = -1) const {
        return qobject_cast<T*>(controlWidget(name, index));
    }
    // Members of a control array by index; missing indexes are null.
    QVector<QWidget*> controlArray(const QString& name) const {
        QVector<QWidget*> out;
        for (const auto& p : arrays_.value(name))
            out.push_back(p.data());
        return out;
    }
    // Registered keys in creation order ("Name" or "Name(index)").
    const QVector<QString>& controlOrder() const { return order_; }
    int controlCount() const { return static_cast<int>(order_.size()); }

protected:
    bool event(QEvent* e) override;

private:
    bool handlersEnded_ = false;
    bool deleteOnClosePending_ = false;
    QSet<int> ownKeys_;
    QHash<QString, QPointer<QWidget>> controls_;
    QHash<QString, QVector<QPointer<QWidget>>> arrays_;
    QVector<QString> order_;
};

} // namespace platform
