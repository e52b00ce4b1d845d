#include "Content.h"

namespace art::content {
void addSiteCards(Book &) {}
void addSiteDetails(Book &) {}
}
