// The deployment test's program: it imports one DLL of its own besides Windows' and the
// compiler's.
extern "C" __declspec(dllimport) int DeployFixtureValue();

int main()
{
    return DeployFixtureValue() == 3 ? 0 : 1;
}
