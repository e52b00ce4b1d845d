#include "includes/netInfo.h"

#include "Main.h"
#include "platform/net/Reachability.h"

netInfo::netInfo() = default;
netInfo::~netInfo() = default;

void netInfo::netInfoF() {
    // The master document's address: a static host has no page at its base address.
    monitor_ = std::make_unique<Reachability>(QUrl(Main::appURL + Main::carpeta + "/" + Main::url));
    monitor_->start([this](bool disponible) { estado(disponible); });
}

void netInfo::estado(bool disponible) {
    Main::log(QString("Status Monitor. Status Actual: ") + (disponible ? "true" : "false"));
    Main::netInf = disponible;
    // Content loading starts on the first report only, whatever it says.
    if (!Main::primeraVez) return;
    Main::primeraVez = false;
    Main::monitorActivo();
}
