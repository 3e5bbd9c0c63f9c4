// A DLL that the deployment test's program imports and that no folder it searches holds.
extern "C" __declspec(dllexport) int DeployFixtureValue()
{
    return 3;
}
