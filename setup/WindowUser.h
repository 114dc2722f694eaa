// The user setup window (user accounts and access levels), opened modally from the register.
//
// States of the form: idle (group box and Save disabled) after the opening, Cancel, a save or
// a deletion; new user after New (PushButtonNew_Action); editing once a listed user is chosen by
// a click or a key (ListBoxUser_RowChosen) or double-clicked (ListBoxUser_DoubleClick). Save (PushButtonSave_Action) and Delete
// (PushButtonDelete_Action) return the form to idle when they succeed, and both act on the user
// the form holds, whose row the list highlights.
#pragma once

#include <QString>

#include "platform/OneInstance.h"
#include "setup/BackOfficeWindow.h"

class QPainter;
namespace platform {
class EditField;
class FormBuilder;
class ListBox;
class PopupMenu;
class RecordSet;
} // namespace platform

class WindowUser : public BackOfficeWindow, public platform::OneInstance<WindowUser> {
    Q_OBJECT
  public:
    explicit WindowUser(QWidget* parent = nullptr);
    ~WindowUser() override;

    // What the logged-in user may do with one user of the list: change the fields (and give a
    // new password), choose the access level, delete. highestLevel is the highest level the
    // level list offers. A target ID of 0 or less stands for a new user.
    struct Access {
        bool edit = false;
        bool changeLevel = false;
        bool remove = false;
        int highestLevel = 0;
    };
    static Access userAccess(int actorID, int actorLevel, int targetID, int targetLevel);

    // ---- window properties ----
    int selectedUserID = 0; // the loaded user; 0 when opened, -1 for a new user
    QString thisPwd;        // the stored hash of the loaded user; never shown in the form
    bool isSaving = false;  // the form holds a new user not yet saved

    // ---- operations ----
    void updateUserList(const QString& searchText);
    void fillUser(platform::RecordSet& rs);
    void fillFields();
    // Loads a listed user into the form, open for editing as far as the access rules allow.
    void loadUser(int id);
    void ClearFields();
    // Checks and writes the form; true when the row and its event were stored.
    bool saveUser();
    // Marks the loaded user deleted, logging it under its stored name; true when stored.
    bool deleteUser(const QString& storedName);
    // Delete's question, naming the user by its stored name and login.
    static QString deleteQuestion(const QString& name, const QString& login);

    // ---- event handlers ----
    void Event_Open();
    bool EditFieldFind_MouseDown(int x, int y);
    void EditFieldFind_TextChange();
    bool ListBoxUser_CellBackgroundPaint(QPainter& g, int row, int column);
    void ListBoxUser_DoubleClick();
    void ListBoxUser_RowChosen(int row);
    void PushButtonNew_Action();
    void PushButtonQuit1_Action();
    void PushButtonQuit_Action();
    void PushButtonSave_Action();
    void PushButtonDelete_Action();

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void buildForm();
    platform::EditField* field(const char* name) const;
    void setFormEnabled(bool on);
    bool formEnabled() const;
    // The list highlights the user the form holds, or nothing while that user is not listed.
    void showLoadedUserInList();
    // Refreshes the level list for the loaded user (or a new one) and what may be changed.
    void applyAccess(int targetLevel);
    // The access level the form stands for: the chosen row, or the loaded user's own level
    // while the list may not change it.
    int chosenLevel() const;

    platform::FormBuilder* form_ = nullptr;
    int loadedLevel_ = 0; // access level of the loaded user as stored
};
