// The report frame's header, filter line, filter and sort clauses, rules and number cells.
#include "reports/ReportFrame.h"

#include <algorithm>
#include <cmath>

#include "app/ModAppProperties.h"
#include "common/ModUtil.h"
#include "platform/CaseFold.h"
#include "platform/CheckBox.h"
#include "platform/ComboBox.h"
#include "platform/Database.h"
#include "platform/RadioButton.h"
#include "platform/Window.h"

namespace Prefs = ModAppProperties;

namespace ReportFrame {

namespace {

// Turns a window's choices, dates and figures into the strings and SQL fragments that make up a
// text report. A ProductFilters object reads the boxes once, when constructed, so line() and
// appendClauses() describe the same choice even if the controls change later. Control and column
// names come from the fixed table in controlsOf(). The cell functions measure text in whole
// characters through charCount(), with a quicker path for text without surrogates.
struct FilterControls {
    const char* box;
    const char* combo;
    const char* column; // null: shown in the filter line only
};

// The switch has no default, so a compiler that warns of unhandled enum values points here when
// Filter grows. Supplier leaves the switch for the final return, whose null column keeps it out of
// the SQL.
FilterControls controlsOf(Filter f) {
    switch (f) {
    case Filter::Family:
        return {"CheckBoxOptionFamily", "ComboBoxFamily", "Family"};
    case Filter::Category:
        return {"CheckBoxOptionCategory", "ComboBoxCategory", "ProductCategory"};
    case Filter::CustomField1:
        return {"CheckBoxOptionCustomizeField", "ComboBoxCustomizeField", "customizeField1"};
    case Filter::CustomField5:
        return {"CheckBoxOptionCustomizeField5", "ComboBoxCustomizeField5", "customizeField5"};
    case Filter::Supplier:
        break;
    }
    return {"CheckBoxOptionSupplier", "ComboBoxSupplier", nullptr};
}

QString labelOf(Filter f) {
    switch (f) {
    case Filter::Family:
        return QStringLiteral("Family");
    case Filter::Category:
        return QStringLiteral("Category");
    case Filter::CustomField1:
        return Prefs::Pref_ProductCustomizeField1;
    case Filter::CustomField5:
        return Prefs::Pref_ProductCustomizeField5;
    case Filter::Supplier:
        break;
    }
    return QStringLiteral("Supplier");
}

QString sqlDate(const QDateTime& d) {
    return d.date().toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

QStringList header(const QString& title, const QDateTime& printDate) {
    return {title, QString(), "Company : " + Prefs::CompanyName,
            "Print Date : " + platform::sqlDateTime(printDate)};
}

QString periodLine(const QDateTime& from, const QDateTime& to) {
    return "Period : " + sqlDate(from) + " to " + sqlDate(to);
}

// The time of day in both arguments is dropped, so a period from 14:30 to 09:00 still covers its
// first and last day whole. The lower bound comes first, which the placeholders must match.
QVariantList periodBounds(const QDateTime& from, const QDateTime& to) {
    return {sqlDate(from) + " 00:00:00", sqlDate(to) + " 23:59:59"};
}

ProductFilters::ProductFilters(const platform::Window& window, std::initializer_list<Filter> filters) {
    for (Filter f : filters) {
        const FilterControls c = controlsOf(f);
        const auto* box = window.control<platform::CheckBox>(c.box);
        const auto* combo = window.control<platform::ComboBox>(c.combo);
        // A box the window lacks counts as ticked, so its filter restricts nothing.
        const bool all = !box || box->value();
        // Blanks around a typed value are no part of it, as they are none of a stored name.
        values_.push_back(
            {f, all, all ? QStringLiteral("ALL") : (combo ? combo->currentText().trimmed() : QString())});
    }
}

QString ProductFilters::line() const {
    QString text;
    for (const Value& v : values_) {
        if (!text.isEmpty())
            text += QStringLiteral("              ");
        text += labelOf(v.filter) + " : " + v.text;
    }
    return text;
}

// The added text starts with " and", so sql must already hold a condition, and params the values
// of its earlier placeholders.
void ProductFilters::appendClauses(QString& sql, QVariantList& params, const QString& alias) const {
    for (const Value& v : values_) {
        const FilterControls c = controlsOf(v.filter);
        if (v.all || !c.column)
            continue;
        // A group's value is one value by its name key, as its list keeps it: an older file may
        // hold "Cups" on one product and "cups " or a decomposed spelling on another, and all
        // are the group.
        sql += " and casefold(" + alias + "." + c.column + ") = ?";
        // The value is appended in step with its placeholder, since binding goes by position.
        // nameKey() folds this side and casefold() the column; the two must agree or equal names
        // stop matching.
        params << platform::nameKey(v.text);
    }
}

QString sortClause(const platform::Window& window, const QString& alias, bool idLast) {
    const QString a = alias + ".";
    auto chosen = [&](const char* name) {
        const auto* b = window.control<platform::RadioButton>(name);
        return b && b->value();
    };
    // The buttons are tested in turn and the first hit returns; a button the window lacks counts
    // as not chosen.
    if (chosen("rbSortByCode"))
        return " order by " + a + "productcode, " + a + "Description, " + a + "color, " + a + "size asc";
    if (chosen("rbSortByDescription"))
        return " order by " + a + "Description, " + a + "productcode, " + a + "color, " + a + "size asc";
    if (chosen("rbSortByFamily"))
        return " order by " + a + "family asc, " + a + "productcategory asc" +
               (idLast ? ", " + a + "id asc" : "");
    return {};
}

QString rule(int length) {
    return ModUtil::repeat(QStringLiteral("-"), length);
}

QString numberCell(const QString& text, int width, int align) {
    QString out;
    appendNumberCell(out, text, width, align);
    return out;
}

void appendNumberCell(QString& out, QStringView text, int width, int align) {
    // Strictly less, because a figure as wide as its cell would touch the next one. With width 5,
    // "1234" is padded, while "12345" becomes " 12345" for align 1 and "12345 " otherwise.
    if (charCount(text) < width)
        ModUtil::appendSpaced(out, text, width, align);
    else if (align == 1)
        (out += QLatin1Char(' ')) += text;
    else
        (out += text) += QLatin1Char(' ');
}

QString amountText(double amount) {
    return ModUtil::cFormat(amount, QStringLiteral("-###,###,##0.00"));
}

QString numberText(double value) {
    // The bound keeps the cast to qint64 in range, and infinities and NaN never reach it. 12.0
    // gives "12", 2.50 gives "2.5".
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

namespace {
bool hasSurrogates(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
}
} // namespace

QString chars(QStringView text, int from, int count) {
    if (!hasSurrogates(text)) {
        if (from < 1 || from > text.size() || count < 1)
            return {};
        // For "abcde", from 4 and count 5 take min(5, 5 - 3) = 2 units at index 3: "de".
        return text.mid(from - 1, std::min<qsizetype>(count, text.size() - (from - 1))).toString();
    }
    // A surrogate pair is two units but one character, so positions are counted in code points
    // here and a cut cannot split a pair.
    const QList<uint> all = text.toUcs4();
    if (from < 1 || from > all.size() || count < 1)
        return {};
    const int n = std::min<int>(count, static_cast<int>(all.size()) - (from - 1));
    return QString::fromUcs4(reinterpret_cast<const char32_t*>(all.constData()) + from - 1, n);
}

int charCount(QStringView text) {
    if (!hasSurrogates(text))
        return static_cast<int>(text.size());
    return static_cast<int>(text.toUcs4().size());
}

void appendCharsCell(QString& out, QStringView text, int from, int count, int width) {
    if (hasSurrogates(text)) {
        ModUtil::appendSpaced(out, chars(text, from, count), width, 0);
        return;
    }
    QStringView cut;
    // A start or count out of range leaves the cut empty, yet the cell is still appended, so later
    // columns keep their place.
    if (from >= 1 && from <= text.size() && count >= 1)
        cut = text.mid(from - 1, std::min<qsizetype>(count, text.size() - (from - 1)));
    ModUtil::appendSpaced(out, cut, width, 0);
}

} // namespace ReportFrame
