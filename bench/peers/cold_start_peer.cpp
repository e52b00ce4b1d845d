// The cold start's peer: a minimal Qt Widgets program that opens a window at the top left of the
// screen showing one picture, the intro's settled picture cold_start_bench took, and draws it in its
// first frame. The benchmark times it from its start to that picture on the screen, as it times the
// app.
//   cold_start_peer <picture.png>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cstdio>

namespace {

class Picture : public QWidget {
public:
    explicit Picture(QImage image) : image_(std::move(image)) { setFixedSize(image_.size()); }

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.drawImage(0, 0, image_);
    }

private:
    QImage image_;
};

} // namespace

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: cold_start_peer <picture.png>\n");
        return 2;
    }
    QImage image(QString::fromLocal8Bit(argv[1]));
    if (image.isNull()) {
        std::fprintf(stderr, "cold_start_peer: no picture at %s\n", argv[1]);
        return 1;
    }
    Picture window(std::move(image));
    window.move(0, 0);
    window.show();
    return app.exec();
}
