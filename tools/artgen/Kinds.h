#pragma once

namespace art {
class Output;
struct Manifests;
} // namespace art

// Every picture kind the app ships, each writing its files through the output.
namespace art::kinds {

void menuButtons(Output &out);
void navigationButtons(Output &out);
void controls(Output &out);
void hands(Output &out);
void mapPictures(Output &out);
void emblems(Output &out);
void numerals(Output &out);
void sectionIcons(Output &out);
void joinUs(Output &out);
void stripIcons(Output &out);
void backgrounds(Output &out);

} // namespace art::kinds
