#pragma once

// Whether the Windows test runs under wine, which differs from Windows where a test says so.
// Always false off Windows.
bool RunsUnderWine();
