// What the plate viewer holds on to: a plate left behind is freed.
#include "tst_mitos_lamina.h"

#include "platform/scene/Bitmap.h"
#include "platform/scene/BitmapData.h"

namespace {

// The pixels of every loaded picture under `o` and of the plate's strips.
void datosEn(const DisplayObject &o, std::vector<std::weak_ptr<BitmapData>> &datos) {
    if (const auto *foto = dynamic_cast<const CargarImagenURL *>(&o); foto && foto->_bitmapdata)
        datos.push_back(foto->_bitmapdata);
    if (const auto *imagen = dynamic_cast<const Bitmap *>(&o); imagen && imagen->bitmapData())
        datos.push_back(imagen->bitmapData());
    if (o.isContainer())
        for (const auto &hijo : static_cast<const Container &>(o).children())
            datosEn(*hijo, datos);
}

TEST_F(MitosLamina, APlateLeftIsFreedAfterTheNextPlateAndOneFrame) {
    entro();
    abro(0);
    revelo(1);
    std::vector<std::weak_ptr<BitmapData>> datos;
    for (int k = 0; k < 3; ++k) {
        const auto tira = tercio(1, k);
        ASSERT_TRUE(tira && tira->numChildren() > 0);
        const auto imagen = std::dynamic_pointer_cast<Bitmap>(tira->getChildAt(0));
        ASSERT_TRUE(imagen && imagen->bitmapData());
        datos.push_back(imagen->bitmapData());
    }
    const auto pag = find(pagina(1));
    ASSERT_TRUE(pag);
    const size_t tiras = datos.size();
    datosEn(*pag, datos);
    ASSERT_GT(datos.size(), tiras) << "the page shows the small plate";

    paso(1, 2);
    frame();
    for (size_t i = 0; i < datos.size(); ++i)
        EXPECT_TRUE(datos[i].expired()) << (i < tiras ? "strip " : "page picture ") << i;
}

} // namespace
