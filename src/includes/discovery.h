#pragma once

// The discoveries section.
class discovery {};
