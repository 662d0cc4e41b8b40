// The headers nearly every file of a target includes, parsed once per target rather than once per file:
// they take most of the time of each file's compilation. Each group only where the target uses the
// module (its QT_*_LIB macro comes with the module).
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#ifdef QT_GUI_LIB
#include <QGuiApplication>
#include <QPainter>
#endif
#ifdef QT_WIDGETS_LIB
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#endif
#ifdef QT_DBUS_LIB
#include <QDBusConnection>
#include <QDBusMessage>
#endif
#ifdef QT_TESTLIB_LIB
#include <QSignalSpy>
#include <gtest/gtest.h>
#endif
