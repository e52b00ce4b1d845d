#include "components/SpriteBitmap.h"

#include "Main.h"
#include "platform/scene/AssetLibrary.h"

SpriteBitmap::SpriteBitmap(const QString &nombre) {
    Ptr<BitmapData> datos = AssetLibrary::bitmap(nombre);
    if (!datos) {
        Main::log("SpriteBitmap: no existe " + nombre);
        return;
    }
    _bitmap = std::make_shared<Bitmap>(std::move(datos), true);
    addChild(_bitmap);
}
