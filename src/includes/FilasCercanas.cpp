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

void FilasCercanas::ordeno(std::vector<int> orden, std::vector<double> extensiones) {
    Q_ASSERT(orden.size() == extensiones.size());
    std::unordered_map<int, Ptr<DisplayObject>> hechas;
    for (int puesto : construidas_)
        hechas.emplace(orden_[size_t(puesto)], filas_[size_t(puesto)]);
    orden_ = std::move(orden);
    extensiones_ = std::move(extensiones);
    lugares_.resize(orden_.size());
    double lugar = 0;
    for (size_t k = 0; k < orden_.size(); ++k) {
        lugares_[k] = lugar;
        lugar += extensiones_[k] + opciones_.separacion;
    }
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
    if (orden_.empty()) return 0;
    return lugares_.back() + extensiones_.back();
}

Ptr<DisplayObject> FilasCercanas::fila(int elemento) const {
    for (int puesto : construidas_)
        if (orden_[size_t(puesto)] == elemento) return filas_[size_t(puesto)];
    return nullptr;
}

int FilasCercanas::primeroTras(double posicion) const {
    // Places grow with the order, and so do the rows' ends.
    int bajo = 0, alto = int(orden_.size());
    while (bajo < alto) {
        const int medio = (bajo + alto) / 2;
        if (lugares_[size_t(medio)] + extensiones_[size_t(medio)] < posicion)
            bajo = medio + 1;
        else
            alto = medio;
    }
    return bajo;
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
    const double cercaHasta = hasta + alcance;
    for (int puesto = primeroTras(desde - alcance);
         puesto < int(orden_.size()) && lugares_[size_t(puesto)] <= cercaHasta; ++puesto)
        if (!filas_[size_t(puesto)]) construyo(puesto);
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
