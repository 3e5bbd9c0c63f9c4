#pragma once

class Protocol;

// Each built-in profile as a based-on profile starts from it, read from the resources once, on
// first use, and shared read-only afterwards: a save compares against it instead of parsing the
// base again. Safe from any thread; loads and saves run on the pool.
class BuiltInBases
{
public:
    // The profile of that catalogue row as LoadPredefined reads it into a record of no device
    // type; null for a row outside the catalogue or a base that does not load.
    static const Protocol *At(int row);
};
