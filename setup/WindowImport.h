// The import window for comma-separated product and customer files, opened from the Tool menu.
#pragma once

#include "platform/OneInstance.h"
#include "setup/BackOfficeWindow.h"

class WindowImport : public BackOfficeWindow, public platform::OneInstance<WindowImport> {
    Q_OBJECT
  public:
    explicit WindowImport(QWidget* parent = nullptr);
};
