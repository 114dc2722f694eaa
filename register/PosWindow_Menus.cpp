// The register's menu commands (the user guide and the import window) and its diagnostic
// messages to the debug window.
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include "app/App.h"
#include "app/ModAppProperties.h"
#include "platform/ListBox.h"
#include "platform/MessageBox.h"
#include "platform/Modal.h"
#include "register/PosWindow.h"
#include "setup/WindowDebug.h"
#include "setup/WindowImport.h"

namespace Prefs = ModAppProperties;

bool PosWindow::_guideItem_Action() {
    const QString folder = App::instance() ? App::instance()->appFolder() : QString();
    const QFileInfo guide(QDir(folder).filePath("Tillvik User's Guide.pdf"));
    if (!folder.isEmpty() && guide.isFile())
        QDesktopServices::openUrl(QUrl::fromLocalFile(guide.absoluteFilePath()));
    else
        platform::msgBox("User's Guide not found");
    return true;
}

bool PosWindow::_ImportItem_Action() {
    if (Prefs::isPosLogin && Prefs::UserLevel >= 1)
        platform::showModal(WindowImport::instance(), this);
    return true;
}

void PosWindow::debug(const QString& text) {
    if (platform::ListBox* list = WindowDebug::instance()->ListBoxDebug())
        list->insertRow(0, text);
}
