#include "includes/ConstruccionPorTandas.h"

#include "platform/anim/Timer.h"

#include <algorithm>

ConstruccionPorTandas::~ConstruccionPorTandas() {
    paro();
}

void ConstruccionPorTandas::empiezo(int total, int deInmediato, int porCuadro, Tanda tanda) {
    paro();
    total_ = total;
    porCuadro_ = std::max(1, porCuadro);
    hechos_ = 0;
    tanda_ = std::move(tanda);
    construyo(deInmediato);
}

void ConstruccionPorTandas::construyo(int cuantos) {
    const int desde = hechos_;
    hechos_ = std::min(total_, desde + std::max(0, cuantos));
    // The first batch runs even empty: a list of nothing is laid out too.
    if (hechos_ > desde || desde == 0) tanda_(desde, hechos_);
    if (terminada()) return;
    // The timer is stopped when this object goes, so its callback never outlives it.
    siguiente_ = Timer::once(0, [this] { construyo(porCuadro_); });
}

void ConstruccionPorTandas::paro() {
    if (siguiente_) siguiente_->stop();
    siguiente_.reset();
}
