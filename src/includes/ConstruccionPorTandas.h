#pragma once

#include <functional>
#include <memory>

class Timer;

// A long list built in its order without holding up a frame: the first items at once, the rest a
// few a frame after. Each batch is one call of `tanda(desde, hasta)` for the items [desde, hasta),
// so a list lays itself out again once a batch, not once an item. Starting again or dropping the
// object stops what is left.
class ConstruccionPorTandas {
public:
    using Tanda = std::function<void(int desde, int hasta)>;

    ConstruccionPorTandas() = default;
    ConstruccionPorTandas(const ConstruccionPorTandas &) = delete;
    ConstruccionPorTandas &operator=(const ConstruccionPorTandas &) = delete;
    ~ConstruccionPorTandas();

    void empiezo(int total, int deInmediato, int porCuadro, Tanda tanda);
    int hechos() const { return hechos_; }
    bool terminada() const { return hechos_ >= total_; }

private:
    void construyo(int cuantos);
    void paro();

    int total_ = 0, porCuadro_ = 1, hechos_ = 0;
    Tanda tanda_;
    std::shared_ptr<Timer> siguiente_;
};
