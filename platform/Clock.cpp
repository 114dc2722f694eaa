// The program's clock with a fixed moment for tests.
#include "platform/Clock.h"

#include <QMutex>

namespace platform {

namespace {
QMutex clockMutex;
QDateTime fixedMoment;
} // namespace

QDateTime currentDateTime() {
    QMutexLocker lock(&clockMutex);
    return fixedMoment.isValid() ? fixedMoment : QDateTime::currentDateTime();
}

QDate currentDate() {
    return currentDateTime().date();
}

void setCurrentDateTime(const QDateTime& moment) {
    QMutexLocker lock(&clockMutex);
    fixedMoment = moment;
}

} // namespace platform
