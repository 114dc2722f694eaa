// A long paste into a form's field, one line and several lines, against the toolkit's own
// insertion of the same text into a bare field of the same kind: the program hears every key
// through the field's key handler and judges it against the length, then puts the text in once.
// Each size is run at 5,000 and 20,000 characters, so that the growth with the length shows.
#include <benchmark/benchmark.h>

#include <QLineEdit>
#include <QPlainTextEdit>

#include "StartedApp.h"

#include "platform/EditField.h"
#include "platform/TypedEdit.h"

namespace {

// Everyday text a shop copies: words in three alphabets, a barcode, and for the several-line
// field its line breaks and tabs.
QString pastedText(qsizetype size, bool lines) {
    const QString unit = lines ? QStringLiteral("Blå mugg\tКружка كوب\n7310865004703 ")
                               : QStringLiteral("Blå mugg Кружка كوب 7310865004703 ");
    return unit.repeated(size / unit.size() + 1).left(size);
}

// A shown window with the program's field (its key handler wired, as a form wires it: it takes
// every key and marks the form edited) and the toolkit's bare field of the same kind.
struct Page {
    QWidget window;
    platform::EditField* field;
    QWidget* bare;
    bool edited = false;
    explicit Page(bool lines) {
        window.resize(600, 400);
        field = new platform::EditField(&window);
        field->setGeometry(10, 10, 500, lines ? 150 : 24);
        if (lines) {
            field->setMultiline(true, true);
            field->setAcceptTabs(true);
            field->setLimitText(32000);
            bare = new QPlainTextEdit(&window);
        } else {
            bare = new QLineEdit(&window);
        }
        bare->setGeometry(10, 200, 500, lines ? 150 : 24);
        // Both lay their text out in the same font.
        bare->setFont(field->font());
        field->KeyDown = [this](const QString&) {
            edited = true;
            return false;
        };
        window.show();
        field->setFocus();
    }
};

void pasteIntoField(benchmark::State& state, bool lines) {
    const QString text = pastedText(state.range(0), lines);
    Page page(lines);
    for (auto _ : state) {
        state.PauseTiming();
        page.field->setText(QString());
        state.ResumeTiming();
        platform::typedit::paste(page.field->editor(), text);
    }
    if (page.field->text() != text)
        state.SkipWithError("the field holds other text than was pasted");
}

void insertIntoBare(benchmark::State& state, bool lines) {
    const QString text = pastedText(state.range(0), lines);
    Page page(lines);
    auto* line = qobject_cast<QLineEdit*>(page.bare);
    auto* plain = qobject_cast<QPlainTextEdit*>(page.bare);
    for (auto _ : state) {
        state.PauseTiming();
        // Emptied as the program's field is, its undo history with it.
        line ? line->setText(QString()) : plain->setPlainText(QString());
        state.ResumeTiming();
        line ? line->insert(text) : plain->insertPlainText(text);
    }
    if ((line ? line->text() : plain->toPlainText()) != text)
        state.SkipWithError("the bare field holds other text than was inserted");
}

void BM_PasteOneLine(benchmark::State& state) {
    pasteIntoField(state, false);
}
void BM_ToolkitInsertOneLine(benchmark::State& state) {
    insertIntoBare(state, false);
}
void BM_PasteSeveralLines(benchmark::State& state) {
    pasteIntoField(state, true);
}
void BM_ToolkitInsertSeveralLines(benchmark::State& state) {
    insertIntoBare(state, true);
}
BENCHMARK(BM_PasteOneLine)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToolkitInsertOneLine)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasteSeveralLines)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToolkitInsertSeveralLines)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarks(argc, argv);
}
