// The shipped content where the screens show it: the finder's explanation carries the visiting
// advice, the fossil rule and the note on straight-line distances.
#include "scenario/tst_dinofinder.h"

#include "platform/scene/Container.h"
#include "support/TestHttpServer.h"

namespace {

// Every text field inside `root`, depth first.
void textFields(const Ptr<DisplayObject> &root, std::vector<Ptr<TextField>> &out) {
    if (auto text = std::dynamic_pointer_cast<TextField>(root)) out.push_back(text);
    if (auto box = std::dynamic_pointer_cast<Container>(root))
        for (const Ptr<DisplayObject> &child : box->children())
            textFields(child, out);
}

TEST_F(Finder, TheExplanationShowsTheVisitingAdvice) {
    entro();
    ASSERT_TRUE(Main::_expDF && Main::_expDF->visible());
    std::vector<Ptr<TextField>> texts;
    textFields(Main::_expDF, texts);
    shot("dinofinder_explicacion_1024.png");
    for (const char *advice : {"línea recta", "horarios", "no se pueden visitar", "no se recogen"}) {
        const QString wanted = QString::fromUtf8(advice);
        Ptr<TextField> holder;
        for (const Ptr<TextField> &text : texts)
            if (text->plainText().contains(wanted)) holder = text;
        ASSERT_TRUE(holder) << "no text of the explanation says \"" << advice << "\"";
        EXPECT_TRUE(onScreen(holder, wanted));
        // Drawn, not an empty box: the glyphs give the field's area more than one colour.
        const QRectF area(holder->localToGlobal({0, 0}), QSizeF(holder->width(), holder->height()));
        EXPECT_GT(coloursIn(area), 1) << advice;
    }
}

} // namespace
