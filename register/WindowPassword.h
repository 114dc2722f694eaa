// The register's password dialog: asks for a user's password before a protected action
// (opening the cash drawer by hand) and tells the caller whether it was valid.
#pragma once

#include "platform/OneInstance.h"
#include "platform/Window.h"

class QLineEdit;

class WindowPassword : public platform::Window, public platform::OneInstance<WindowPassword> {
    Q_OBJECT
  public:
    explicit WindowPassword(QWidget* parent = nullptr);

    void setMessage(const QString& text);
    // Hashes the typed password and accepts it when a user that is not deleted has it.
    void checkPassword();

    // Answer of the last showing: true when the typed password belongs to a user.
    bool validPassword = false;

    void Event_Activate();
    void pbOk_Action();
    void pbCancel_Action();
    bool EditField1_KeyDown(const QString& key);

  protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    QLineEdit* field() const;
    QString typed_;
};
