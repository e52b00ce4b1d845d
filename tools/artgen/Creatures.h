#pragma once

#include "Figure.h"

// The cast of the illustrations, each in its own units, facing right.
namespace art::creatures {

Figure tyrannosaurus();
Figure raptor(bool feathered);
Figure compsognathus();
Figure pachycephalosaurus();
Figure parasaurolophus();
Figure hadrosaur(); // crestless, the caring mother of the nest scenes
Figure hatchling();
Figure bird();
Figure flyingBird();

Figure brachiosaurus();
Figure apatosaurus();
Figure triceratops();
Figure stegosaurus();
Figure ankylosaurus();

Figure pteranodon();
Figure plesiosaur();
Figure mosasaur();
Figure dimetrodon();

} // namespace art::creatures

// Relatives made from the base bodies by adding crests, feathers and colour patterns.
namespace art::creatures {

Figure archaeopteryx();
Figure microraptor();
Figure anchiornis();
Figure sinosauropteryx();
Figure yutyrannus();
Figure cryolophosaurus();
Figure carnotaurus();
Figure concavenator();
Figure titanosaur();
Figure hummingbird();
Figure mammal();      // a small furry mammal of the dinosaurs' time
Figure groundSloth(); // a giant mammal skeleton of the museums
Figure ammoniteShell();

} // namespace art::creatures
