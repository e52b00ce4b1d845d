#pragma once

// The site finder section.
class dinofinder {};
