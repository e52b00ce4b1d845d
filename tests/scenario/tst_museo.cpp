/*
 * Opens the finder's picture view for chosen sites, swipes and taps it on a test stage, and checks
 * the pictures, cues, texts and screen keys that result. Most cases go through abro, which enters
 * the finder, closes its explanation, loads the site and waits until the view holds elements. From
 * then on the tests read the live view through vista, so its arrays can be indexed only after that
 * wait. Cases that need other content pass a function that edits the XML document when the finder
 * is entered. Swipe lengths are fractions of Main::anchoSeccion and so follow the stage size.
 */
#include "scenario/tst_dinofinder.h"

#include "components/CargarImagenesDF.h"
#include "includes/funciones.h"
#include "includes/mapasMM.h"
#include "platform/scene/Bitmap.h"
#include "platform/xml/Xml.h"
#include "support/TestHttpServer.h"

#include <QRegularExpression>
#include <cmath>

namespace {

const QString museo = seccionDF + "museo/museoDF/";

// The detail view of a site, opened from the finder built online (no tiles are served).
class Museo : public Finder {
protected:
    // Returns void because the ASSERT macros leave a function with a bare return. `edito` goes on
    // to entro, so the content is changed before the site is loaded.
    void abro(int sitio, const Edicion &edito = {}) {
        entro(true, defaultStageSize, edito);
        cierroExplicacion();
        Main::museoActual = sitio;
        df().cargarMuseo(sitio);
        ASSERT_TRUE(vista());
        // The view exists as soon as cargarMuseo returns, while its elements come later with the
        // loads, so the wait is on the array. The assert above is what lets the lambda use vista()
        // without a null check.
        ASSERT_TRUE(pumpUntil([this] { return !vista()->_arrayElementos.empty(); }));
        advance(600); // the first picture fades in
    }
    // The view is looked up anew at each call as the layer's first child. An empty layer, or a
    // first child of another type, gives null, so code that may run with the view closed tests the
    // result first.
    Ptr<CargarImagenesDF> vista() const {
        return Main::_museo->numChildren()
                   ? std::dynamic_pointer_cast<CargarImagenesDF>(Main::_museo->getChildAt(0))
                   : nullptr;
    }
    // The index is not checked, so tests assert the array's size before using it. The reference
    // stays good after the pointer from vista() is gone because the layer still holds the view; it
    // must not be kept past closing.
    const Ptr<Sprite> &elemento(int k) const { return vista()->_arrayElementos[size_t(k)]; }
    const Ptr<Sprite> &franja(int k) const { return vista()->_arrayFranja[size_t(k)]; }
    // Drags the picture on show by `dx` and lets go, the finger staying on the picture.
    void deslizo(double dx) {
        // Starting near the edge opposite to the movement keeps both ends on the picture. With a
        // section 1000 wide, dx = -800 runs from 950 to 150 and dx = 800 from 50 to 850.
        const double desde = dx < 0 ? 0.95 * Main::anchoSeccion : 0.05 * Main::anchoSeccion;
        const QPointF c(Main::posX + desde, Main::alto / 2);
        drag(c, c + QPointF(dx, 0), 200, 10);
        // Lets the picture come to rest, so that the checks read final positions and not a
        // movement half way.
        advance(1100);
    }
    QString nombreActual() const { return elemento(vista()->actual())->name(); }
    // Counts `sitio` elements from 0 in document order. QDomElement is a handle on the node, so
    // changes made through the result reach `doc`; an index past the end gives a null element.
    static QDomElement sitioDe(QDomDocument &doc, int indice) {
        QDomElement s = doc.documentElement().firstChildElement("dinofinder").firstChildElement("sitio");
        for (int i = 0; i < indice; ++i)
            s = s.nextSiblingElement("sitio");
        return s;
    }
    // The picture of the first `imagen` of a site.
    static QDomElement primeraFoto(QDomDocument &doc, int indice) {
        // Gives the element and not its text, so a caller can change its attributes or, through
        // its first child, the path it holds.
        return sitioDe(doc, indice)
            .firstChildElement("contenido")
            .firstChildElement("imagenes")
            .firstChildElement("imagen")
            .firstChildElement("img1");
    }
};

// Goes 0, 1, 2, 0 by swiping left and then 0 to 2 by swiping right. It pins that 0.8 of the width
// changes the picture and 0.5 does not, and leaves open where between them the limit lies.
TEST_F(Museo, SwipingWrapsBothWaysAndAHalfSwipeSpringsBack) {
    abro(12); // three simple pictures
    const double A = Main::anchoSeccion;
    ASSERT_EQ(vista()->_arrayElementos.size(), 3u);
    EXPECT_EQ(nombreActual(), "clip_0");
    EXPECT_EQ(Main::_pantalla, "museoDF");
    EXPECT_TRUE(find(museo + "flechaDer")->visible());
    deslizo(-0.8 * A);
    EXPECT_EQ(nombreActual(), "clip_1");
    EXPECT_DOUBLE_EQ(elemento(1)->x(), 0);
    EXPECT_FALSE(elemento(0)->visible());
    // Two swipes from clip_1: the first reaches clip_2, the last one, and the second has to wrap.
    deslizo(-0.8 * A);
    deslizo(-0.8 * A);
    EXPECT_EQ(nombreActual(), "clip_0") << "left from the last picture shows the first";
    deslizo(0.8 * A);
    EXPECT_EQ(nombreActual(), "clip_2") << "right from the first picture shows the last";
    EXPECT_TRUE(elemento(2)->visible());

    // Released at half the width: back to its place, the strip beyond the right edge again.
    deslizo(-0.5 * A);
    EXPECT_EQ(nombreActual(), "clip_2");
    EXPECT_DOUBLE_EQ(elemento(2)->x(), 0);
    EXPECT_DOUBLE_EQ(franja(2)->x(), A);
    // A picture that stayed without touches after springing back could not be dragged again.
    EXPECT_TRUE(elemento(2)->mouseEnabled());
}

// With two pictures a swipe to the right changes nothing, yet both stay within reach because the
// left swipe wraps: 0, 1, 0.
TEST_F(Museo, TwoPicturesOnlySwipeLeftAndHideTheLeftCue) {
    abro(0);
    ASSERT_EQ(vista()->_arrayElementos.size(), 2u);
    EXPECT_FALSE(find(museo + "flechaDer")->visible());
    EXPECT_TRUE(find(museo + "flechaIzq")->visible());
    deslizo(0.8 * Main::anchoSeccion);
    EXPECT_EQ(nombreActual(), "clip_0");
    deslizo(-0.8 * Main::anchoSeccion);
    EXPECT_EQ(nombreActual(), "clip_1");
    deslizo(-0.8 * Main::anchoSeccion);
    EXPECT_EQ(nombreActual(), "clip_0");
}

TEST_F(Museo, ADoubleImageShowsFaceAWithItsSeeButton) {
    abro(2); // a double image and a simple one: three loads, two elements
    ASSERT_EQ(vista()->_arraydatos.size(), 3u);
    ASSERT_EQ(vista()->_arrayElementos.size(), 2u);
    EXPECT_EQ(Main::_pantalla, "museoDF2");
    // Fewer than three pictures to swipe between, however many loads.
    EXPECT_FALSE(find(museo + "flechaDer")->visible());
    const QString e = museo + "clip_0/";
    ASSERT_TRUE(find(e + "caraA"));
    ASSERT_TRUE(find(e + "caraB"));
    EXPECT_TRUE(find(e + "caraA")->visible());
    EXPECT_FALSE(find(e + "caraB")->visible());
    EXPECT_EQ(elemento(0)->getChildIndex(find(e + "caraA").get()), 0);
    // Children draw in index order, so the button at 2 stands above face A at 0 and is not hidden
    // by it.
    EXPECT_EQ(elemento(0)->getChildIndex(find(e + "btnVer").get()), 2);
    ASSERT_TRUE(tap(e + "btnVer"));
    advance(1100);
    EXPECT_TRUE(find(e + "caraB")->visible());
    EXPECT_DOUBLE_EQ(find(e + "caraB")->alpha(), 1);
    EXPECT_FALSE(find(e + "caraA")->visible());
    // Turns back to face A before leaving, so the checks after the return compare with the state
    // the view was left in.
    ASSERT_TRUE(tap(e + "btnVer"));
    advance(1100);
    // Leaving the section and coming back finds the view open, with its screen key.
    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/losmitos"));
    advance(1100);
    ASSERT_TRUE(tap("main/contenedor/menu/menuGrl/losfinder"));
    advance(1100);
    EXPECT_EQ(Main::_pantalla, "museoDF2");
    EXPECT_TRUE(Main::_museo->visible());
    EXPECT_TRUE(find(e + "caraA")->visible());
    EXPECT_FALSE(find(e + "caraB")->visible());
    // The faces stay in their queue order.
    EXPECT_TRUE(vista()->_arraydatos[0].nombre == "imgA0" && vista()->_arraydatos[1].nombre == "imgB0");
    EXPECT_NE(vista()->_arraydatos[0].nombreUnico, vista()->_arraydatos[1].nombreUnico);
}

TEST_F(Museo, PicturesShowInTheOrderOfTheirNumbers) {
    abro(12, [](QDomDocument &doc) {
        // insertBefore moves a node that is already in the document, so the site still has three
        // pictures, in another order.
        QDomElement imagenes = sitioDe(doc, 12).firstChildElement("contenido").firstChildElement("imagenes");
        // Document order 2, 0, 1.
        imagenes.insertBefore(imagenes.lastChildElement("imagen"), imagenes.firstChildElement("imagen"));
    });
    ASSERT_EQ(vista()->_arrayElementos.size(), 3u);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(elemento(k)->name(), QStringLiteral("clip_%1").arg(k));
    // Strip k has to go with picture k; sorting one array without the other would show a picture
    // with another one's data.
    EXPECT_EQ(franja(2)->name(), "franja_2");
}

TEST_F(Museo, AMissingPictureIsBlackAndTheViewStillCloses) {
    abro(12, [](QDomDocument &doc) {
        // The path is the text node inside img1, so its value is replaced and the element with its
        // attributes stays.
        primeraFoto(doc, 12).firstChild().setNodeValue("imagenes/dinofinder/detalle/no_existe.jpg");
    });
    const QImage foto(shot("museo_falta.png"));
    ASSERT_FALSE(foto.isNull());
    // The mask drops the alpha byte, leaving the colour alone to compare with black. The point is
    // the middle of the section, hence the offset by posX past the left bar.
    EXPECT_EQ(foto.pixel(int(Main::posX + Main::anchoSeccion / 2), int(Main::alto / 2)) & 0xFFFFFF, 0u);
    EXPECT_TRUE(logIndex("Imagen no cargada: imagenes/dinofinder/detalle/no_existe.jpg") >= 0);
    ASSERT_TRUE(tap(museo + "btnCerrarMuseo"));
    advance(1100);
    EXPECT_EQ(Main::_museo->numChildren(), 0);
    EXPECT_FALSE(Main::_museo->visible());
    EXPECT_EQ(Main::_pantalla, "dfHomeEx");
    // The backdrop is the layer's own drawing and stays for the next opening.
    EXPECT_FALSE(Main::_museo->graphics().isEmpty());
    EXPECT_TRUE(df().map->mouseChildren()) << "the map takes touches again";
}

// Does without abro, whose wait for elements would skip the very state under test. The checks
// follow cargarMuseo directly, before anything lets the loads arrive.
TEST_F(Museo, TheCloseButtonIsThereWhileThePicturesLoad) {
    entro();
    cierroExplicacion();
    df().cargarMuseo(12);
    ASSERT_TRUE(vista());
    EXPECT_TRUE(vista()->_arrayElementos.empty()) << "nothing has arrived yet";
    EXPECT_TRUE(find(museo + "progreso"));
    ASSERT_TRUE(tap(museo + "btnCerrarMuseo"));
    // The view was closed with its loads still under way. Running the loop and then the clock
    // gives late results their chance, and the layer must still be empty afterwards.
    pump();
    advance(1100);
    EXPECT_EQ(Main::_museo->numChildren(), 0);
    EXPECT_TRUE(df().map->mouseChildren());
}

TEST_F(Museo, ASiteWithoutPicturesOrAPlainListingOpensNothing) {
    entro(true, defaultStageSize, [](QDomDocument &doc) {
        QDomElement imagenes = sitioDe(doc, 12).firstChildElement("contenido").firstChildElement("imagenes");
        // Asks for the first `imagen` again on each round, because a removed element no longer has
        // siblings to step to.
        while (!imagenes.firstChildElement("imagen").isNull())
            imagenes.removeChild(imagenes.firstChildElement("imagen"));
    });
    cierroExplicacion();
    df().cargarMuseo(12);
    EXPECT_EQ(Main::_museo->numChildren(), 0);
    EXPECT_GE(logIndex("Sitio sin imágenes: 12"), 0);
    df().cargarMuseo(16);
    EXPECT_EQ(Main::_museo->numChildren(), 0);
    // With no view opened there is no closing that could give the map its touches back, so a
    // refused site must leave them as they were.
    EXPECT_TRUE(df().map->mouseChildren());
}

// One icon list and surface value set on the site's first picture, with what its strip must then
// show.
struct CasoFranja {
    const char *iconos;
    const char *superficie;
    bool dosColumnas, logo;
    int mostrados; // icons on the strip: codes outside the table, and values the site lacks, add none
};

class MuseoFranja : public Museo, public ::testing::WithParamInterface<CasoFranja> {};

TEST_P(MuseoFranja, IconsByCountAndTheLogoForTheWholeSurfaceCode) {
    const CasoFranja c = GetParam();
    abro(6, [c](QDomDocument &doc) {
        sitioDe(doc, 6)
            .firstChildElement("contenido")
            .firstChildElement("imagenes")
            .firstChildElement("imagen")
            .setAttribute("numIcos", c.iconos);
        sitioDe(doc, 6)
            .firstChildElement("contenido")
            .firstChildElement("imagenes")
            .firstChildElement("imagen")
            .setAttribute("superficie", c.superficie);
    });
    // The cast is unchecked: `iconos` has to exist and be a Container.
    const auto bloque = std::static_pointer_cast<Container>(franja(0)->getChildByName("iconos"));
    EXPECT_EQ(bool(bloque->getChildByName("logotipo")), c.logo);
    double xMax = 0;
    int iconos = 0;
    for (const auto &hijo : bloque->children())
        if (hijo->name().startsWith("ico_")) {
            // The first column stands at x = 0, so one icon further right is enough to prove a
            // second column. The logo's name lacks the ico_ prefix and is left out of both the
            // position and the count.
            xMax = std::max(xMax, hijo->x());
            ++iconos;
        }
    EXPECT_EQ(xMax > 0, c.dosColumnas);
    EXPECT_EQ(iconos, c.mostrados);
    EXPECT_EQ(bool(bloque->getChildByName("ico_0")), QString(c.superficie) != "")
        << "no surface icon with an empty value";
    // Centred in the strip.
    const QRectF caja = bloque->bounds(franja(0).get());
    EXPECT_NEAR(caja.center().x(), franja(0)->localBounds().center().x(), 1);
}

// The logo follows code 0, while the surface icon also needs a value: the second row has the logo
// but five icons instead of six. In "1,10" the 0 is just a digit of 10, so no logo may appear and
// one icon is left. In "1,99,x,3" the entries 99 and x drop out, leaving 1 and 3.
INSTANTIATE_TEST_SUITE_P(Museo, MuseoFranja,
                         ::testing::Values(CasoFranja{"0,1,2,3,4,5", "4.000 m²", true, true, 6},
                                           CasoFranja{"0,1,2,3,4,5", "", true, true, 5},
                                           CasoFranja{"1,2", "", false, false, 2},
                                           CasoFranja{"1,10", "", false, false, 1},
                                           CasoFranja{"1,99,x,3", "", false, false, 2}));

TEST_F(Museo, TheSwipeHintAndCueShowOnlyWhereThereIsSomethingToSwipeTo) {
    bool primera = true;
    // Pairs of a site and its number of pictures. The second site opens in the same run as the
    // first, so the cue and the hint hidden for a single picture must come back for two.
    for (const auto &[sitio, fotos] : {std::pair{5, 1}, std::pair{0, 2}}) {
        SCOPED_TRACE(sitio);
        if (primera) {
            abro(sitio);
        } else {
            df().cerrarMuseo();
            advance(1100);
            Main::museoActual = sitio;
            df().cargarMuseo(sitio);
            // Unlike in abro, the view is not asserted beforehand, so the condition itself guards
            // against null.
            ASSERT_TRUE(pumpUntil([this] { return vista() && !vista()->_arrayElementos.empty(); }));
            advance(600);
        }
        primera = false;
        ASSERT_EQ(vista()->_arrayElementos.size(), size_t(fotos));
        EXPECT_EQ(find(museo + "flechaIzq")->visible(), fotos > 1);
        ASSERT_TRUE(tap("main/contenedor/menu/info"));
        const auto pista = Main::_elementosInformacion->getChildByName("btnInfoImgDF");
        ASSERT_TRUE(pista);
        EXPECT_EQ(pista->visible(), fotos > 1) << "no swipe hint over a single picture";
        EXPECT_TRUE(Main::_elementosInformacion->getChildByName("btnInfoCerrarDF")->visible());
        Main::_funciones->fInfo({});
    }
}

// The site's card: its name and the values it has, on screen over the first picture, no swipe.
class MuseoFicha : public Museo, public ::testing::WithParamInterface<int> {};

TEST_P(MuseoFicha, TheSitesNameAndValuesShowOverThePicturesWithoutASwipe) {
    const int sitio = GetParam();
    abro(sitio);
    // The expected texts come from the loaded content and not from constants, so the test holds
    // when the site's data changes.
    const XmlNode nodo = Main::XmlExterno->select("dinofinder/sitio")[sitio];
    QStringList esperadas;
    for (const char *atributo : {"superficie", "localidad", "fotografo"}) {
        const QString valor = nodo.text(QString("contenido/imagenes/imagen/@") + atributo).trimmed();
        // A value that is blank after trimming counts as absent, and the card must have no row for
        // it.
        if (!valor.isEmpty()) esperadas << valor;
    }
    const auto ficha = findAs<Container>(museo + "ficha");
    ASSERT_TRUE(ficha);
    EXPECT_TRUE(onScreen(ficha, "the card"));
    const QString nombre = nodo.text("nombre").trimmed();
    ASSERT_FALSE(nombre.isEmpty());
    EXPECT_EQ(textoDe(*ficha, "nombre"), nombre);
    QStringList filas;
    // The rows are gathered in child order, so the comparison also checks that they run surface,
    // place, photographer.
    for (const auto &hijo : ficha->children())
        if (hijo->name().startsWith("dato")) filas << textoDe(*ficha, hijo->name());
    EXPECT_EQ(filas, esperadas) << "only the values the site has";
    ASSERT_TRUE(waitForPictures());
    EXPECT_FALSE(shot(QString("museo_ficha_%1.png").arg(sitio)).isEmpty());
    EXPECT_GT(coloursIn(find(museo + "ficha/nombre")->bounds(stage().get())), 2) << "the name is drawn";
    EXPECT_GT(ficha->bounds(stage().get()).top(), Main::alto / 2) << "at the bottom, over the picture";
    for (const auto &hijo : vista()->children()) {
        if (!hijo->name().startsWith("clip_")) continue;
        // Later children draw above earlier ones, so the card must come after each picture or it
        // would be covered.
        EXPECT_LT(vista()->getChildIndex(hijo.get()), vista()->getChildIndex(ficha.get()));
    }
}

// A museum (no values but its name) and a fossil site (its place and its picture's author).
INSTANTIATE_TEST_SUITE_P(Museo, MuseoFicha, ::testing::Values(6, 17));

// At the size given here a bitmap would have 2,000,000 x 1,500,000 pixels, three million million.
// It must take the section's size instead, rounded up so that a fractional width leaves no
// uncovered edge: 892.1 gives 893.
TEST_F(Museo, APictureCoversTheSectionWhateverTheDocumentSaysOfItsSize) {
    abro(12, [](QDomDocument &doc) {
        QDomElement img1 = primeraFoto(doc, 12);
        img1.setAttribute("w", "2000000");
        img1.setAttribute("h", "1500000");
    });
    const auto imagen = std::dynamic_pointer_cast<Bitmap>(elemento(0)->getChildByName("imagen"));
    ASSERT_TRUE(imagen && imagen->bitmapData());
    EXPECT_EQ(imagen->bitmapData()->width(), int(std::ceil(Main::anchoSeccion)));
    EXPECT_EQ(imagen->bitmapData()->height(), int(std::ceil(Main::alto)));
}

} // namespace
