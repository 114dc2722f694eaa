// The Qt and standard headers most of the program's sources include, compiled once per build
// instead of once per source: half of a source's compile time was spent reading them.
#pragma once

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>
