#pragma once

#include "platform/scene/Container.h"

#include <functional>
#include <set>
#include <vector>

// A long list of rows one after the other along an axis, `separacion` apart, each placed from its
// extent, known without building it; only the rows near the view are built. `veo` builds the rows
// within `alcance` of the view and releases those farther than twice that, so however long the
// list, the rows held stay few and a row is ready before it scrolls in. The rows stand in the
// container in their order; its length (`largo`) is that of the whole list.
class FilasCercanas {
public:
    // Makes the row of item `elemento` at place `puesto` of the order (not yet in the container).
    using Construye = std::function<Ptr<DisplayObject>(int elemento, int puesto)>;
    // Told after a row left the container: what it registered elsewhere goes with it.
    using Suelta = std::function<void(int elemento, const Ptr<DisplayObject> &fila)>;
    // Told when a row kept by `ordeno` changes its place in the order.
    using Recoloca = std::function<void(int elemento, int puesto, DisplayObject &fila)>;

    struct Opciones {
        bool horizontal = false;
        double separacion = 0;
        Construye construye;
        Suelta suelta;
        Recoloca recoloca;
    };

    FilasCercanas() = default;
    FilasCercanas(const FilasCercanas &) = delete;
    FilasCercanas &operator=(const FilasCercanas &) = delete;

    // Empties what an earlier list built and starts an empty one in `contenedor`.
    void empiezo(const Ptr<Container> &contenedor, Opciones opciones);
    // The items on show, in their order, and their extents along the axis (one each), each row
    // `separacion` after the one before, or at the places given. Rows of items that stay are kept
    // and moved to their new places; the others are released. Builds nothing: the next `veo` does.
    void ordeno(std::vector<int> orden, std::vector<double> extensiones, std::vector<double> lugares = {});
    // The part of the container in view, along the axis; `alcance` beyond each end is built too.
    void veo(double desde, double hasta, double alcance);
    // Releases every row (the order and places stay).
    void sueltoTodas();

    const std::vector<int> &orden() const { return orden_; }
    // Where the row at `puesto` starts, and where the list ends (0 when empty).
    double lugar(int puesto) const { return lugares_[size_t(puesto)]; }
    double extension(int puesto) const { return extensiones_[size_t(puesto)]; }
    double largo() const;
    // The row of an item, when it is built now; null otherwise.
    Ptr<DisplayObject> fila(int elemento) const;
    // Places (in the order) of the rows built now, in order.
    const std::set<int> &construidas() const { return construidas_; }

private:
    void construyo(int puesto);
    void suelto(int puesto);
    void coloco(DisplayObject &fila, int puesto) const;

    Ptr<Container> contenedor_;
    Opciones opciones_;
    std::vector<int> orden_;
    std::vector<double> extensiones_, lugares_;
    std::vector<Ptr<DisplayObject>> filas_; // by place, null where not built
    std::set<int> construidas_;
};
