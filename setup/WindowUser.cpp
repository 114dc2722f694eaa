// The User Setup window: its form, the user list and its search, loading a user into the form,
// and the New, Cancel and Close buttons.
#include "setup/WindowUser.h"

#include <QShowEvent>
#include <algorithm>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "common/MenuBarMac.h"
#include "common/ModLang.h"
#include "common/ModUtil.h"
#include "platform/CaseFold.h"
#include "platform/EditField.h"
#include "platform/FormBuilder.h"
#include "platform/GroupBox.h"
#include "platform/ListBox.h"
#include "platform/PopupMenu.h"
#include "platform/PushButton.h"
#include "platform/Shapes.h"
#include "platform/StaticText.h"
#include "platform/WindowFrame.h"
#include "register/PosWindow.h"
#include "setup/StripedRows.h"

using namespace platform;
using namespace platform::form;

namespace Prefs = ModAppProperties;

namespace {
// The six fields of a user, in the form's order.
constexpr const char* kFields[] = {"EditFieldFirstName", "EditFieldLastName", "EditFieldPhone",
                                   "EditFieldEmail",     "EditFieldLogin",    "EditFieldPwd"};
} // namespace

WindowUser::WindowUser(QWidget* parent)
    : BackOfficeWindow("WindowUser", "User Setup", &PosWindow::isUserWindowOpening, parent) {
    applyWindowSettings(this, {.frame = FrameKind::MovableModal,
                               .size = {679, 446},
                               .resizable = false,
                               .closeBox = true,
                               .minimizeBox = true});
    buildForm();
}

WindowUser::~WindowUser() = default;

// Control rows are packed by hand, one statement to a control, so each reads as one row.
// clang-format off
void WindowUser::buildForm() {
    form_ = new FormBuilder(this, centralWidget());
    FormBuilder& b = *form_;
    b.add<StaticText>({.name = "StaticTextSearch", .left = 20, .top = 12, .width = 260, .height = 20,
                       .text = "Search", .size = 13});
    auto* EditFieldFind = b.add<EditField>({.name = "EditFieldFind", .left = 20, .top = 34, .width = 260,
                                            .height = 22, .size = 13, .flags = Border | FocusRing,
                                            .tabOrder = 0});
    b.on<Event::MouseDown>(EditFieldFind, "EditFieldFind_MouseDown", this, &WindowUser::EditFieldFind_MouseDown);
    b.on<Event::TextChange>(EditFieldFind, "EditFieldFind_TextChange", this, &WindowUser::EditFieldFind_TextChange);

    auto* ListBoxUser = b.add<ListBox>({.name = "ListBoxUser", .left = 20, .top = 66, .width = 260, .height = 298,
                                        .size = 13, .tabOrder = 1});
    ListBoxUser->setColumnCount(2);
    ListBoxUser->setColumnWidths("0,*");
    ListBoxUser->setDefaultRowHeight(20);
    ListBoxUser->setScrollBarVertical(true);
    b.on<Event::CellBackgroundPaint>(ListBoxUser, "ListBoxUser_CellBackgroundPaint", this,
                                     &WindowUser::ListBoxUser_CellBackgroundPaint);
    b.on<Event::DoubleClick>(ListBoxUser, "ListBoxUser_DoubleClick", this, &WindowUser::ListBoxUser_DoubleClick);
    b.on<Event::RowChosen>(ListBoxUser, "ListBoxUser_RowChosen", this, &WindowUser::ListBoxUser_RowChosen);

    b.add<GroupBox>({.name = "GroupBox1", .left = 300, .top = 12, .width = 359, .height = 352});
    const QString box = QStringLiteral("GroupBox1");
    const auto labelled = [&](const char* label, const char* name, int top, unsigned flags, int order) {
        b.add<StaticText>({.name = QString("Label") + name, .parent = box, .left = 310, .top = top + 2,
                           .width = 95, .height = 20, .text = label, .size = 13, .align = AlignRight});
        return b.add<EditField>({.name = name, .parent = box, .left = 414, .top = top, .width = 230,
                                 .height = 22, .size = 13, .flags = Border | FocusRing | flags,
                                 .tabOrder = order});
    };
    labelled("First Name", "EditFieldFirstName", 36, 0, 0);
    labelled("Last Name", "EditFieldLastName", 68, 0, 1);
    labelled("Phone", "EditFieldPhone", 100, 0, 2);
    labelled("Email", "EditFieldEmail", 132, 0, 3);
    b.add<Separator>({.name = "Separator1", .parent = box, .left = 312, .top = 176, .width = 335, .height = 2});
    labelled("Login", "EditFieldLogin", 196, 0, 4);
    labelled("Pwd", "EditFieldPwd", 228, Password, 5);
    b.add<StaticText>({.name = "LabelPopupMenuAccessLevel", .parent = box, .left = 310, .top = 264,
                       .width = 95, .height = 20, .text = "Access Level", .size = 13, .align = AlignRight});
    auto* PopupMenuAccessLevel = b.add<PopupMenu>({.name = "PopupMenuAccessLevel", .parent = box, .left = 414,
                                                   .top = 260, .width = 160, .height = 26, .tabOrder = 6});
    PopupMenuAccessLevel->addRow("Sales");
    PopupMenuAccessLevel->addRow("Shop Manager");
    PopupMenuAccessLevel->setListIndex(0);

    const auto button = [&](const char* name, const char* caption, int left, void (WindowUser::*action)()) {
        auto* pb = b.add<PushButton>({.name = name, .left = left, .top = 396, .width = 100, .height = 30,
                                      .text = caption, .size = 13});
        b.on<Event::Action>(pb, QString(name) + "_Action", this, action);
    };
    button("PushButtonQuit", "Close", 20, &WindowUser::PushButtonQuit_Action);
    button("PushButtonQuit1", "Cancel", 130, &WindowUser::PushButtonQuit1_Action);
    button("PushButtonDelete", "Delete", 240, &WindowUser::PushButtonDelete_Action);
    button("PushButtonNew", "New", 449, &WindowUser::PushButtonNew_Action);
    button("PushButtonSave", "Save", 559, &WindowUser::PushButtonSave_Action);
    b.finish();
}
// clang-format on

EditField* WindowUser::field(const char* name) const {
    return control<EditField>(name);
}

void WindowUser::setFormEnabled(bool on) {
    if (QWidget* box = controlWidget("GroupBox1"))
        box->setEnabled(on);
    if (QWidget* save = controlWidget("PushButtonSave"))
        save->setEnabled(on);
}

bool WindowUser::formEnabled() const {
    const QWidget* box = controlWidget("GroupBox1");
    return box && box->isEnabled();
}

void WindowUser::showLoadedUserInList() {
    ListBox* list = control<ListBox>("ListBoxUser");
    int shown = -1;
    for (int row = 0; row < list->rowCount() && selectedUserID > 0; ++row)
        if (list->cell(row, 0).toInt() == selectedUserID)
            shown = row;
    list->setListIndex(shown);
}

// ---- opening ----

void WindowUser::showEvent(QShowEvent* e) {
    BackOfficeWindow::showEvent(e);
    if (!e->spontaneous())
        Event_Open();
}

void WindowUser::Event_Open() {
    // The start's reset of the root password is stored before the users are read, so that it
    // never overwrites a password changed here.
    if (App* app = App::instance())
        app->storeRootPassword();
    // Every opening starts afresh: nothing of an earlier opening stays in the form.
    selectedUserID = 0;
    thisPwd.clear();
    isSaving = false;
    loadedLevel_ = 0;
    MenuBarMac::showUnlessFullScreen(this);
    control<StaticText>("StaticTextSearch")->setText(ModLang::L_Search());
    control<PushButton>("PushButtonNew")->setCaption(ModLang::L_New());
    control<PushButton>("PushButtonQuit")->setCaption(ModLang::L_Close());
    ClearFields();
    applyAccess(0);
    EditField* find = field("EditFieldFind");
    find->setText(QString());
    updateUserList(QString());
    find->setFocus();
    find->selectAll();
    setFormEnabled(false);
}

// ---- the list ----

void WindowUser::updateUserList(const QString& searchText) {
    // Every word must stand in the first or the last name, in any letter case; what the user
    // typed reaches the statement bound, with LIKE's wildcards taken literally.
    QString sql = "select id, firstname, lastname from User where deleted = 0";
    QVariantList params;
    // Folded before it is split, so a no-break space or a tab between words parts them too.
    for (const QString& word : platform::foldCase(searchText).split(' ', Qt::SkipEmptyParts)) {
        const QString pattern = ModUtil::LikeContains(word);
        sql += " and (casefold(firstname) like ? escape '\\' or casefold(lastname) like ? escape '\\')";
        params << pattern << pattern;
    }
    auto rs = App::instance()->posDB->sqlSelect(sql, params);
    if (rs)
        fillUser(*rs);
}

void WindowUser::fillUser(RecordSet& rs) {
    ListBox* list = control<ListBox>("ListBoxUser");
    list->deleteAllRows();
    for (; !rs.eof(); rs.moveNext())
        list->addRow(QStringList{rs.field("ID").stringValue(),
                                 rs.field("FirstName").stringValue() + " " + rs.field("LastName").stringValue()});
    rs.close();
    showLoadedUserInList();
}

bool WindowUser::EditFieldFind_MouseDown(int, int) {
    field("EditFieldFind")->selectAll();
    return false;
}

void WindowUser::EditFieldFind_TextChange() {
    updateUserList(field("EditFieldFind")->text());
}

bool WindowUser::ListBoxUser_CellBackgroundPaint(QPainter& g, int row, int column) {
    return StripedRows::paint(g, *control<ListBox>("ListBoxUser"), row, column, StripedRows::SelectedGrey);
}

// ---- loading a user ----

void WindowUser::ListBoxUser_DoubleClick() {
    ListBox* list = control<ListBox>("ListBoxUser");
    const int row = list->listIndex();
    if (row < 0)
        return;
    loadUser(list->cell(row, 0).toInt());
    field("EditFieldFirstName")->setFocus();
}

// A row reached by a click or the arrow, Home, End and Page keys is the user the form holds, so
// the highlight and the form agree; the focus stays in the list for the next key. The user
// already loaded (its row selected again after a search) keeps what was typed.
void WindowUser::ListBoxUser_RowChosen(int row) {
    const int id = control<ListBox>("ListBoxUser")->cell(row, 0).toInt();
    if (id != selectedUserID)
        loadUser(id);
}

void WindowUser::loadUser(int id) {
    selectedUserID = id;
    isSaving = false;
    fillFields();
    const Access access = userAccess(Prefs::UserID, Prefs::UserLevel, selectedUserID, loadedLevel_);
    setFormEnabled(access.edit);
}

void WindowUser::fillFields() {
    auto rs = App::instance()->posDB->sqlSelect("Select * from User where ID = ?", {selectedUserID});
    if (!rs || rs->eof())
        return;
    field("EditFieldFirstName")->setText(rs->field("FirstName").stringValue());
    field("EditFieldLastName")->setText(rs->field("LastName").stringValue());
    field("EditFieldPhone")->setText(rs->field("Phone").stringValue());
    field("EditFieldEmail")->setText(rs->field("Email").stringValue());
    field("EditFieldLogin")->setText(rs->field("Login").stringValue());
    // The stored hash is as good as the password: it stays out of the form, and an empty
    // field keeps it.
    field("EditFieldPwd")->setText(QString());
    thisPwd = rs->field("Pwd").stringValue();
    loadedLevel_ = rs->field("AccessLevel").integerValue();
    applyAccess(loadedLevel_);
}

void WindowUser::ClearFields() {
    for (const char* name : kFields)
        field(name)->setText(QString());
    control<PopupMenu>("PopupMenuAccessLevel")->setListIndex(0);
}

void WindowUser::applyAccess(int targetLevel) {
    const Access access = userAccess(Prefs::UserID, Prefs::UserLevel, selectedUserID, targetLevel);
    PopupMenu* levels = control<PopupMenu>("PopupMenuAccessLevel");
    levels->deleteAllRows();
    levels->addRow("Sales");
    if (access.highestLevel >= 1)
        levels->addRow("Shop Manager");
    // A level the list does not offer (the root user's) shows as no row and stays as stored.
    levels->setListIndex(targetLevel >= 0 && targetLevel < levels->listCount() ? targetLevel : -1);
    levels->setEnabled(access.changeLevel);
}

int WindowUser::chosenLevel() const {
    const Access access = userAccess(Prefs::UserID, Prefs::UserLevel, isSaving ? -1 : selectedUserID, loadedLevel_);
    if (!access.changeLevel)
        return loadedLevel_;
    return std::clamp(control<PopupMenu>("PopupMenuAccessLevel")->listIndex(), 0, access.highestLevel);
}

// ---- New, Cancel, Close ----

void WindowUser::PushButtonNew_Action() {
    selectedUserID = -1;
    loadedLevel_ = 0;
    setFormEnabled(true);
    ClearFields();
    applyAccess(0);
    field("EditFieldFirstName")->setFocus();
    isSaving = true;
}

void WindowUser::PushButtonQuit1_Action() {
    setFormEnabled(false);
}

void WindowUser::PushButtonQuit_Action() {
    // The register's open flag is cleared on every way of closing (BackOfficeWindow).
    close();
}
