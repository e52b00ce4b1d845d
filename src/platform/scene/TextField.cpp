#include "platform/scene/TextField.h"

#include "platform/scene/FontLibrary.h"
#include "platform/scene/PixelSnap.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// A text whose picture would hold more pixels than this is pictured only in a band around the part
// that is shown (a long text in a scroll window), re-made when the shown part leaves the band.
constexpr double maxWholePicture = 4e6;
// A picture wider than this is made at a lower scale (an extreme zoom).
constexpr double maxPictureWidth = 4096;
// Fitting its words, a text shrinks by this step, to no less than this share of its size.
constexpr double fitStep = 0.94;
constexpr double smallestFitShare = 0.5;

QString withLineBreaks(QString html) {
    html.replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\r'), QStringLiteral("<br>"));
    html.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    return html;
}

Qt::Alignment alignmentOf(TextAlign align) {
    switch (align) {
    case TextAlign::Center:
        return Qt::AlignHCenter;
    case TextAlign::Right:
        return Qt::AlignRight;
    case TextAlign::Justify:
        return Qt::AlignJustify;
    case TextAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

QFont fontOf(const TextFormat &f) {
    QFont font(f.family == QLatin1String("Arial") ? FontLibrary::deviceFamily() : f.family);
    font.setPixelSize(std::max(1, int(std::lround(f.size))));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

double pictureScaleX(double drawScale, double width) {
    return std::min(drawScale, maxPictureWidth / width);
}

// The picture a painter's engine writes into, when a mask may be written straight into it: a
// 32-bit picture painted source-over, with no rotation or mirroring. A widget paints into its
// window's backing store, which the device transform maps to (its pixel ratio and the widget's
// place in the window included), as a pixmap paints into its own picture.
QImage *directTarget(QPainter &painter) {
    QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    QPaintDevice *device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image) return nullptr;
    auto *image = static_cast<QImage *>(device);
    if (image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_RGB32)
        return nullptr;
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() <= 0 || toDevice.m22() <= 0) return nullptr;
    return image;
}

// The painter's clip in device pixels when it is a rectangle, with its edges rounded to whole
// pixels as the raster engine rounds them under a translation; none when it has another shape (a
// mask). The clip's path holds whole pixels already rounded another way, so the edges come from its
// bounding rectangle.
std::optional<QRect> rectangularClip(const QPainter &painter, const QRect &deviceRect) {
    if (!painter.hasClipping()) return deviceRect;
    const QPainterPath path = painter.deviceTransform().map(painter.clipPath());
    if (path.isEmpty()) return QRect();
    const QRectF box = path.boundingRect();
    if (path.elementCount() != 5) return std::nullopt;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if ((e.x != box.left() && e.x != box.right()) || (e.y != box.top() && e.y != box.bottom()))
            return std::nullopt;
    }
    const QRectF r = painter.deviceTransform().mapRect(painter.clipBoundingRect());
    const QPoint topLeft(int(std::lround(r.left())), int(std::lround(r.top())));
    const QPoint bottomRight(int(std::lround(r.right())) - 1, int(std::lround(r.bottom())) - 1);
    return QRect(topLeft, bottomRight).intersected(deviceRect);
}

} // namespace

TextField::TextField() : doc_(std::make_unique<QTextDocument>()) {
    doc_->setDocumentMargin(0);
    doc_->setUndoRedoEnabled(false);
    doc_->setDefaultFont(fontOf(format_));
}

TextField::~TextField() = default;

void TextField::setHtmlText(const QString &html) {
    html_ = html;
    htmlDirty_ = true;
    relayout();
}

void TextField::setText(const QString &plain) {
    setHtmlText(plain.toHtmlEscaped());
}

QString TextField::plainText() const {
    ensureLayout();
    return doc_->toPlainText();
}

void TextField::setFormat(const TextFormat &f) {
    format_ = f;
    doc_->setDefaultFont(fontOf(format_));
    htmlDirty_ = true;
    relayout();
}

void TextField::setWordWrap(bool wrap) {
    wordWrap_ = wrap;
    relayout();
}

void TextField::setFitWords(bool fit) {
    fitWords_ = fit;
    relayout();
}

double TextField::shownSize() const {
    ensureLayout();
    return shownSize_ > 0 ? shownSize_ : format_.size;
}

bool TextField::breaksWords() const {
    ensureLayout();
    doc_->documentLayout()->documentSize();
    for (QTextBlock block = doc_->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const QString text = block.text();
        for (int i = 0; i + 1 < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const int end = line.textStart() + line.textLength();
            if (end > 0 && end < text.size() && text[end - 1].isLetterOrNumber() &&
                text[end].isLetterOrNumber())
                return true;
        }
    }
    return false;
}

// Lays the text out at smaller sizes while a line ends inside a word.
void TextField::fitWords() const {
    TextFormat shrunk = format_;
    shownSize_ = 0;
    doc_->setDefaultFont(fontOf(format_));
    if (!fitWords_ || !wordWrap_) return;
    const double smallest = format_.size * smallestFitShare;
    while (breaksWords() && shrunk.size > smallest) {
        shrunk.size = std::max(smallest, std::floor(shrunk.size * fitStep));
        doc_->setDefaultFont(fontOf(shrunk));
        shownSize_ = shrunk.size;
    }
}

void TextField::setMultiline(bool m) {
    multiline_ = m;
}

void TextField::setAutoSize(AutoSize a) {
    autoSize_ = a;
    relayout();
}

void TextField::setFieldWidth(double w) {
    boxW_ = std::max(0.0, w);
    relayout();
}

void TextField::setFieldHeight(double h) {
    boxH_ = std::max(0.0, h);
    relayout();
}

double TextField::fieldWidth() const {
    ensureLayout();
    return boxW_;
}
double TextField::fieldHeight() const {
    ensureLayout();
    return boxH_;
}
double TextField::textWidth() const {
    ensureLayout();
    return doc_->idealWidth();
}
double TextField::textHeight() const {
    ensureLayout();
    return doc_->size().height();
}

int TextField::numLines() const {
    ensureLayout();
    doc_->documentLayout()->documentSize(); // lays the text out when nothing has asked for its size yet
    int lines = 0;
    for (QTextBlock block = doc_->begin(); block.isValid(); block = block.next())
        lines += block.layout()->lineCount();
    return lines;
}

// Paragraphs get no margins of their own (a <p> is a line break with alignment) and the leading as
// extra pixels under every line.
void TextField::applyHtml() const {
    doc_->setHtml(withLineBreaks(html_));
    QTextCursor cursor(doc_.get());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat block;
    block.setTopMargin(0);
    block.setBottomMargin(0);
    block.setLineHeight(format_.leading, QTextBlockFormat::LineDistanceHeight);
    cursor.mergeBlockFormat(block);
}

// Changes only mark the layout stale: a field set up in several steps, or refilled by a language
// switch, is laid out once, when its size or its picture is first needed.
void TextField::relayout() {
    layoutDirty_ = true;
    cacheValid_ = false;
    keepColourPicture_ = false;
    contentChanged();
}

void TextField::ensureLayout() const {
    if (!layoutDirty_) return;
    layoutDirty_ = false;
    if (htmlDirty_) {
        htmlDirty_ = false;
        applyHtml();
    }
    QTextOption option = doc_->defaultTextOption();
    option.setAlignment(alignmentOf(format_.align));
    option.setWrapMode(wordWrap_ ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    doc_->setDefaultTextOption(option);
    const bool widthFollowsText = autoSize_ != AutoSize::None && !wordWrap_;
    if (widthFollowsText) {
        doc_->setTextWidth(-1);
        // Aligns the lines within the widest one; a single line needs no second pass.
        if (format_.align != TextAlign::Left && doc_->blockCount() > 1)
            doc_->setTextWidth(doc_->idealWidth());
    } else {
        doc_->setTextWidth(boxW_);
        fitWords();
    }
    if (autoSize_ != AutoSize::None) {
        if (widthFollowsText) {
            const double w = doc_->idealWidth();
            if (anchored_ && autoSize_ == AutoSize::Center) boxX_ += (boxW_ - w) / 2;
            if (anchored_ && autoSize_ == AutoSize::Right) boxX_ += boxW_ - w;
            boxW_ = w;
        }
        boxH_ = doc_->size().height();
        if (!html_.isEmpty()) anchored_ = true;
    }
}

void TextField::paint(QPainter &painter, double alpha) const {
    ensureLayout();
    if (html_.isEmpty() || boxW_ <= 0 || boxH_ <= 0) return;
    const QTransform toDevice = painter.deviceTransform();
    const double sx = std::hypot(toDevice.m11(), toDevice.m12());
    const double sy = std::hypot(toDevice.m21(), toDevice.m22());
    if (sx <= 0 || sy <= 0) return;
    const QPaintDevice *device = painter.device();
    const double ratio = device->devicePixelRatioF();
    const QRectF shown = toDevice.inverted()
                             .mapRect(QRectF(0, 0, device->width() * ratio, device->height() * ratio))
                             .intersected(contentBounds());
    if (shown.isEmpty()) return;
    QImage *target = directTarget(painter);
    if (!target) keepColourPicture_ = true;
    if (keepColourPicture_ && !mask_.isNull()) cacheValid_ = false;
    if (!cacheValid_ || sx != cacheScale_ || sy != cacheScaleY_ || shown.top() < bandTop_ ||
        shown.bottom() > bandBottom_)
        renderCache(sx, sy, shown.top(), shown.bottom());
    if (!mask_.isNull()) {
        drawMask(painter, *target, toDevice, alpha);
        return;
    }
    if (cache_.isNull()) return;
    const QTransform imageToDevice = QTransform::fromScale(1 / pictureScaleX(sx, boxW_), 1 / sy) *
                                     QTransform::fromTranslate(boxX_, bandTop_) * toDevice;
    const QTransform saved = painter.worldTransform();
    painter.setWorldTransform(snapToDevicePixels(imageToDevice) * toDevice.inverted() * saved);
    painter.setOpacity(alpha);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, imageToDevice.type() > QTransform::TxTranslate);
    painter.drawImage(QPointF(0, 0), cache_);
    painter.setWorldTransform(saved);
}

// The text is laid out once in field pixels and drawn into the picture at the scale it is shown at,
// so scaled text stays sharp. A band starts on a whole picture row, so glyphs keep their place in
// the picture from one band to the next.
void TextField::renderCache(double scaleX, double scaleY, double shownTop, double shownBottom) const {
    cacheScale_ = scaleX;
    cacheScaleY_ = scaleY;
    cacheValid_ = true;
    mask_ = CoverageMask();
    const double ex = pictureScaleX(scaleX, boxW_), ey = scaleY;
    bandTop_ = 0;
    bandBottom_ = boxH_;
    if (boxW_ * ex * boxH_ * ey > maxWholePicture) {
        const double reach = shownBottom - shownTop;
        bandTop_ = std::floor(std::max(0.0, shownTop - reach) * ey) / ey;
        bandBottom_ = std::min(boxH_, shownBottom + reach);
    }
    const QSize size(int(std::ceil(boxW_ * ex)), int(std::ceil((bandBottom_ - bandTop_) * ey)));
    if (size.isEmpty()) {
        cache_ = QImage();
        return;
    }
    if (cache_.size() != size) cache_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
    cache_.fill(Qt::transparent);
    QPainter painter(&cache_);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.scale(ex, ey);
    painter.translate(0, -bandTop_);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, QColor::fromRgb(format_.color & 0xFFFFFF));
    context.clip = QRectF(0, bandTop_, boxW_, bandBottom_ - bandTop_);
    doc_->documentLayout()->draw(&painter, context);
    painter.end();
    if (keepColourPicture_ || ex != 1 || ey != 1) return;
    mask_ = CoverageMask::ofOneColour(cache_, format_.color & 0xFFFFFF);
    if (!mask_.isNull()) cache_ = QImage();
}

// Only reached at scale 1 with a translation (the mask is made for no other drawing), so the mask's
// pixels fall on whole device pixels where the colour picture's would.
void TextField::drawMask(QPainter &painter, QImage &target, const QTransform &toDevice, double alpha) const {
    const QPoint at(int(std::lround(boxX_ + toDevice.dx())), int(std::lround(bandTop_ + toDevice.dy())));
    const QRgb rgb = format_.color & 0xFFFFFF;
    const QRect deviceRect = target.rect();
    if (const std::optional<QRect> clip = rectangularClip(painter, deviceRect)) {
        // A window repaints only its system clip (device pixels; none on a picture), which the
        // painter's own clip does not show: pixels outside it already hold this text.
        const QRegion repainted = painter.paintEngine()->systemClip();
        if (repainted.isEmpty()) {
            mask_.draw(target, at, *clip, rgb, alpha);
            return;
        }
        for (const QRect &part : repainted.intersected(*clip))
            mask_.draw(target, at, part, rgb, alpha);
        return;
    }
    // A clip of another shape: the painter draws the rows on the device as a colour picture.
    const QRect rows = deviceRect.intersected(QRect(at, mask_.size()));
    if (rows.isEmpty()) return;
    const QTransform saved = painter.worldTransform();
    painter.setWorldTransform(QTransform::fromTranslate(at.x(), rows.top()) * toDevice.inverted() * saved);
    painter.setOpacity(alpha);
    painter.drawImage(QPointF(0, 0), mask_.picture(rgb, rows.top() - at.y(), rows.height()));
    painter.setWorldTransform(saved);
}

QRectF TextField::contentBounds() const {
    ensureLayout();
    return QRectF(boxX_, 0, boxW_, boxH_);
}
