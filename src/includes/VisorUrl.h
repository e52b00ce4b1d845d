#pragma once

// What the navigation needs of a page viewer lying at the bottom of Main::_urlExterna: a way to
// end it. Ending it hides the page layer and gives back the screen key it replaced, whether its
// page had opened or was still being prepared.
class VisorUrl {
public:
    virtual ~VisorUrl() = default;
    virtual void destroyUrl() = 0;
    // The frame's back control: one page back in the viewer's history.
    virtual void vuelvoAtras() = 0;
};
