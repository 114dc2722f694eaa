// The Import window's frame.
#include "setup/WindowImport.h"

WindowImport::WindowImport(QWidget* parent) : BackOfficeWindow("WindowImport", "Import", nullptr, parent) {
    addCloseButton("PushButtonClose", "Close");
}
