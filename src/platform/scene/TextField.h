#pragma once

#include "platform/scene/CoverageMask.h"
#include "platform/scene/DisplayObject.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <memory>

class QTextDocument;

enum class TextAlign { Left, Center, Right, Justify };
// Which edge stays put when an auto-sized field changes size (the first text laid out starts at the
// field's origin): None keeps width and height as set.
enum class AutoSize { None, Left, Center, Right };

struct TextFormat {
    QString family = QStringLiteral("Arial");
    double size = 12;  // pixels
    quint32 color = 0; // 24-bit RGB
    bool bold = false;
    bool italic = false;
    double leading = 0; // extra pixels between lines
    TextAlign align = TextAlign::Left;
};

// HTML text laid out by QTextDocument (document margin 0; a "\n" becomes a line break). Text
// fields never take input. Laid-out text is drawn from a cached image until text, format, width or
// the drawing scale changes (a very long text: or its shown part leaves the cached band). A text of
// one colour drawn at scale 1 with a translation into a 32-bit picture keeps only its coverage
// (CoverageMask) and is written straight into the target. Create with std::make_shared<TextField>().
class TextField : public DisplayObject {
public:
    TextField();
    ~TextField() override;

    void setHtmlText(const QString &html);
    void setText(const QString &plain);
    const QString &htmlText() const { return html_; }
    QString plainText() const;

    void setFormat(const TextFormat &f);
    const TextFormat &format() const { return format_; }

    // Word wrapping at the field's width; without it the text takes one line per paragraph.
    void setWordWrap(bool wrap);
    bool wordWrap() const { return wordWrap_; }
    void setMultiline(bool m);
    bool multiline() const { return multiline_; }
    void setAutoSize(AutoSize a);
    AutoSize autoSize() const { return autoSize_; }
    // The field's box (in own coordinates before scaling). With auto-size, height (and width,
    // unless word-wrapping) follow the text.
    void setFieldWidth(double w);
    void setFieldHeight(double h);
    double fieldWidth() const;
    double fieldHeight() const;
    // Size of the laid-out text.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // A word-wrapping field that fits its words: one word wider than the field would be broken
    // between letters, so the text is laid out smaller, down to half its format's size, until its
    // widest word fits. Kept through later texts (a language switch) and widths.
    void setFitWords(bool fit);
    // The size the text is laid out at: the format's, or smaller when fitting its words.
    double shownSize() const;
    // Whether a line of the laid-out text ends inside a word (its width holds no whole word).
    bool breaksWords() const;

    void paint(QPainter &painter, double alpha) const override;
    QRectF contentBounds() const override;
    bool takesInput() const override { return false; }
    // Bytes held by the laid-out text's picture (a colour picture or a coverage mask).
    qint64 pictureBytes() const { return cache_.sizeInBytes() + mask_.bytes(); }

private:
    void relayout();
    void ensureLayout() const;
    void applyHtml() const;
    void fitWords() const;
    void renderCache(double scaleX, double scaleY, double shownTop, double shownBottom) const;
    void drawMask(QPainter &painter, QImage &target, const QTransform &toDevice, double alpha) const;
    QString html_;
    TextFormat format_;
    bool wordWrap_ = false;
    bool fitWords_ = false;
    mutable double shownSize_ = 0; // the laid-out size when fitting words
    bool multiline_ = false;
    AutoSize autoSize_ = AutoSize::None;
    // The box's left edge in own coordinates (moves when anchored centre/right) and its size: laid
    // out on demand.
    mutable double boxX_ = 0;
    mutable double boxW_ = 100, boxH_ = 100;
    mutable bool layoutDirty_ = true, htmlDirty_ = false;
    mutable bool anchored_ = false; // an auto-sized box keeps its edge from the first text laid out on
    std::unique_ptr<QTextDocument> doc_;
    mutable QImage cache_; // the colour picture, unless mask_ holds the text
    mutable CoverageMask mask_;
    // Drawn where a mask cannot be written (a window, a rotation): keep the colour picture until
    // the text is laid out again.
    mutable bool keepColourPicture_ = false;
    mutable double cacheScale_ = 0, cacheScaleY_ = 0;
    mutable double bandTop_ = 0, bandBottom_ = 0; // the rows of the box the picture holds
    mutable bool cacheValid_ = false;
};
