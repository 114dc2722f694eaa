// The ways a person types a name that is stored already, each the same name by its key: every
// store that keeps names must take such a spelling as the stored name or refuse it, and never
// make a second row that reads the same. Kept in one place, so a spelling the key learns is
// tried by every store's test at once.
#pragma once

#include <QString>
#include <vector>

struct NameSpelling {
    const char* what;
    QString stored; // the name as a store holds it
    QString typed;  // what is typed beside it
};

inline const std::vector<NameSpelling>& nameSpellings() {
    static const std::vector<NameSpelling> all = {
        {"a blank at the end", QString::fromUtf8("Café"), QString::fromUtf8("Café ")},
        {"another letter case", QString::fromUtf8("Café"), QString::fromUtf8("CAFÉ")},
        {"decomposed", QString::fromUtf8("Café"), QString::fromUtf8("Cafe\u0301")},
        {"a no-break space at the end", QString::fromUtf8("Café"), QString::fromUtf8("Café\u00A0")},
        {"all at once", QString::fromUtf8("Café"), QString::fromUtf8(" cAFE\u0301\u00A0")},
        {"a no-break space inside", QString::fromUtf8("Red Wine"), QString::fromUtf8("Red\u00A0Wine")},
        {"a zero-width space inside", QString::fromUtf8("Red Wine"), QString::fromUtf8("Red Wi\u200Bne")},
        {"Turkish capitals", QString::fromUtf8("Işık"), QString::fromUtf8("IŞIK")},
        {"Turkish dotless small", QString::fromUtf8("Işık"), QString::fromUtf8("ışık")},
    };
    return all;
}

// Names made of blanks only, which are no name: a store takes nothing for them.
inline const std::vector<QString>& blankNames() {
    static const std::vector<QString> all = {QStringLiteral(" "), QStringLiteral("\u00A0"),
                                             QStringLiteral(" \u3000 ")};
    return all;
}
