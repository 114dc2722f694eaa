// Texts the back-office windows show after a failed write, once its changes are rolled back.
#pragma once

#include <QString>

namespace SetupMessages {

// The database error as the program shows it: code, two line ends, the engine's message.
inline QString databaseError(int code, const QString& message) {
    return "Database Error: " + QString::number(code) + "\n\n" + message;
}

} // namespace SetupMessages
