// Precompiled for every target: the Qt Core and Gui headers nearly every file includes.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTransform>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>
