#pragma once

// The settings screen.
class ajustes {};
