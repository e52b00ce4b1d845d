#include "includes/FilasCercanas.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>

void FilasCercanas::empiezo(const Ptr<Container> &contenedor, Opciones opciones) {
    if (contenedor_) sueltoTodas();
    contenedor_ = contenedor;
    opciones_ = std::move(opciones);
    orden_.clear();
    extensiones_.clear();
    lugares_.clear();
    filas_.clear();
}

void FilasCercanas::ordeno(std::vector<int> orden, std::vector<double> extensiones,
                           std::vector<double> lugares) {
    Q_ASSERT(orden.size() == extensiones.size() && (lugares.empty() || lugares.size() == orden.size()));
    std::unordered_map<int, Ptr<DisplayObject>> hechas;
    for (int puesto : construidas_)
        hechas.emplace(orden_[size_t(puesto)], filas_[size_t(puesto)]);
    orden_ = std::move(orden);
    extensiones_ = std::move(extensiones);
    if (lugares.empty()) {
        lugares.resize(orden_.size());
        double lugar = 0;
        for (size_t k = 0; k < orden_.size(); ++k) {
            lugares[k] = lugar;
            lugar += extensiones_[k] + opciones_.separacion;
        }
    }
    lugares_ = std::move(lugares);
    filas_.assign(orden_.size(), nullptr);
    construidas_.clear();
    for (size_t k = 0; k < orden_.size(); ++k) {
        const auto hecha = hechas.find(orden_[k]);
        if (hecha == hechas.end()) continue;
        filas_[k] = hecha->second;
        construidas_.insert(int(k));
        hechas.erase(hecha);
    }
    for (const auto &[elemento, fila] : hechas) {
        contenedor_->removeChild(fila);
        if (opciones_.suelta) opciones_.suelta(elemento, fila);
    }
    // The rows kept, in their new order, at their new places.
    int indice = 0;
    for (int puesto : construidas_) {
        DisplayObject &fila = *filas_[size_t(puesto)];
        if (opciones_.recoloca) opciones_.recoloca(orden_[size_t(puesto)], puesto, fila);
        coloco(fila, puesto);
        contenedor_->addChildAt(filas_[size_t(puesto)], indice++);
    }
}

double FilasCercanas::largo() const {
    double fin = 0;
    for (size_t k = 0; k < orden_.size(); ++k)
        fin = std::max(fin, lugares_[k] + extensiones_[k]);
    return fin;
}

Ptr<DisplayObject> FilasCercanas::fila(int elemento) const {
    for (int puesto : construidas_)
        if (orden_[size_t(puesto)] == elemento) return filas_[size_t(puesto)];
    return nullptr;
}

void FilasCercanas::veo(double desde, double hasta, double alcance) {
    if (!contenedor_) return;
    const double lejosDesde = desde - 2 * alcance, lejosHasta = hasta + 2 * alcance;
    std::vector<int> lejanas;
    for (int puesto : construidas_) {
        const double inicio = lugares_[size_t(puesto)];
        if (inicio + extensiones_[size_t(puesto)] < lejosDesde || inicio > lejosHasta)
            lejanas.push_back(puesto);
    }
    for (int puesto : lejanas)
        suelto(puesto);
    // Every place is looked at: a list of a few thousand rows costs microseconds, and places given
    // by the caller need not grow with the order.
    const double cercaDesde = desde - alcance, cercaHasta = hasta + alcance;
    for (size_t puesto = 0; puesto < orden_.size(); ++puesto) {
        const double inicio = lugares_[puesto];
        if (!filas_[puesto] && inicio + extensiones_[puesto] >= cercaDesde && inicio <= cercaHasta)
            construyo(int(puesto));
    }
}

void FilasCercanas::sueltoTodas() {
    while (!construidas_.empty())
        suelto(*construidas_.begin());
}

void FilasCercanas::construyo(int puesto) {
    Ptr<DisplayObject> fila = opciones_.construye(orden_[size_t(puesto)], puesto);
    coloco(*fila, puesto);
    const auto despues = construidas_.insert(puesto).first;
    contenedor_->addChildAt(fila, int(std::distance(construidas_.begin(), despues)));
    filas_[size_t(puesto)] = std::move(fila);
}

void FilasCercanas::suelto(int puesto) {
    Ptr<DisplayObject> fila = std::move(filas_[size_t(puesto)]);
    construidas_.erase(puesto);
    contenedor_->removeChild(fila);
    if (opciones_.suelta) opciones_.suelta(orden_[size_t(puesto)], fila);
}

void FilasCercanas::coloco(DisplayObject &fila, int puesto) const {
    if (opciones_.horizontal)
        fila.setX(lugares_[size_t(puesto)]);
    else
        fila.setY(lugares_[size_t(puesto)]);
}
