#pragma once

namespace Zv::Plot {

class UnitTester;

// Registers the four built-in self tests, in their fixed order:
// "Test Framework", "Text To TimeSpan", "Floating Point Import/Export" and
// "Exhaustive Floating Point Export/Import".
void registerBuiltInUnitTests(UnitTester &tester);

// Makes every System created from now on own a self-test registry with the built-in tests;
// called by the programs' start-up.
void installBuiltInUnitTests();

} // namespace Zv::Plot
