#pragma once

// Private storage and the first-start copy of the shipped content.
class files {};
