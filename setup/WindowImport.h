// The import window for comma-separated product and customer files, opened from the Tool menu.
//
// Each tab reads files into its preview list (Open, rows pile up over several files) and turns
// the rows into database rows (Import). A successful import closes the window; a refused or
// failed one leaves the preview as it was.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/OneInstance.h"
#include "setup/BackOfficeWindow.h"
#include "setup/ImportData.h"

class QPainter;
namespace platform {
class FormBuilder;
class ListBox;
} // namespace platform

class WindowImport : public BackOfficeWindow, public platform::OneInstance<WindowImport> {
    Q_OBJECT
  public:
    explicit WindowImport(QWidget* parent = nullptr);
    ~WindowImport() override;

    // ---- event handlers ----
    void Event_Open();
    // An import under way is never cut off by a close.
    bool closeRefused() override { return busy_; }
    void pbOpenFile_Action();
    void pbOpenCustomerInfo_Action();
    void pbImport_Action();
    void pbImportCustomer_Action();
    void pbExit_Action();
    bool ListboxProduct_CellBackgroundPaint(QPainter& g, int row, int column);
    bool ListboxCustomer_CellBackgroundPaint(QPainter& g, int row, int column);

    // Reads a file into the product or customer preview, after the rows already there. False
    // (after a message) when the file cannot be read; the preview then stays as it was.
    bool readProductFile(const QString& path);
    bool readCustomerFile(const QString& path);

    // How many characters of the text equal the one-character symbol.
    static int getSymbolCount(const QString& text, const QString& symbol);

  protected:
    void showEvent(QShowEvent* e) override;
    // The window stays open while an import or a long read runs.
    void closeEvent(QCloseEvent* e) override;

  private:
    void buildForm();
    QString chooseFile();
    // Appends records after the first (the heading) to the list, each as the cells that
    // toCells makes of it, keeping the painted window up to date. A file whose heading does not
    // split into the layout's columns is refused whole and changes nothing; a record with fewer
    // fields than the heading, or more unless restJoined takes them into the last column, is
    // named in a message and left out. The decimal sign of the file's numbers goes to decimalSign
    // when given.
    template <class ToCells> bool readFile(const QString& path, platform::ListBox& list, const char* countLabel,
                                           const QString& unit, const QString& kind, int columns, bool restJoined,
                                           ToCells toCells, QChar* decimalSign = nullptr);
    std::vector<QStringList> previewRows(const platform::ListBox& list) const;
    // Shows the busy state (wheel turning, buttons off) while an import runs.
    void setBusy(bool busy);
    void showProgress(const char* label, const QString& text);
    // Ends the busy state; closes the window after a stored import, or tells what failed and
    // keeps the preview.
    void finishImport(const ImportData::Outcome& out, const char* countLabel, int rows, const QString& unit,
                      const QString& doneText);
    // Lists the rows that cannot be imported, by their file's line, and asks whether to import the
    // others; their rows go into leaveOut. True when there are none, or on Yes.
    static bool leaveOutProblems(const platform::ListBox& list, const std::vector<ImportData::CellProblem>& problems,
                                 QSet<int>& leaveOut);

    platform::FormBuilder* form_ = nullptr;
    bool busy_ = false;
    // The decimal sign of the numbers of the product file in the preview (see
    // ImportCsv::decimalSign).
    QChar productDecimalSign_ = '.';
};
