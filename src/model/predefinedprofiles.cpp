/*
 * Keeps the catalogue of built-in profiles and resolves a row to its name and resource path, or a
 * name back to its row. The paths are derived from a fixed table of names, so each name doubles as
 * a file name. Lookups go through Instance, which builds the shared list on its first call.
 */
#include "predefinedprofiles.h"

namespace {

// The order is the program's own: it is the order of the dialogs' list and gives profileIndex.
const char *const ProfileNames[] = {
    "AMCS GROUP",
    "AnD AD-4329 AD-4401",
    "Arpege MasterK",
    "AVERY L225",
    "Axis Long",
    "Axtec",
    "Belt-Way",
    "Bilanciai D410",
    "B-tek Serial String",
    "Cardinal 825",
    "Cardinal SB-400",
    "CAS NT570A",
    "Solvarin DFW06XP",
    "Epelsa Cada LetraB1",
    "Eurobil Bilance Iscale",
    "Fawag ZOT-3 ZOT-5 P2",
    "Flintec",
    "Gravex GX2SS",
    "Gravex GX18",
    "GSE 250 AUTO1",
    "GSE 460_465",
    "HBM WE2108",
    "HBM WE2110",
    "Brinmoor SG0 Status",
    "Brinmoor SG0",
    "IHG-TMI LP7510",
    "Leon Engineering LD5204 LD5218",
    "MatrixII Format1",
    "Mettler Toledo IND560",
    "Pfister DWT410",
    "Pfister DWT800 Extended Light",
    "Precia Molen i35 Master A+",
    "Precia Molen i35 Master D",
    "Precia Molen I300 Master A+",
    "Precia Molen I300 Slave A+",
    "Precia Molen Master D",
    "Radwag",
    "Rhewa 83 Plus",
    "Rice Lake 480 920i",
    "Rinstrum R320 R420",
    "Sartorius RC",
    "Schenck Opus Serial",
    "SCHENCK_DISOMAT_B",
    "Sensocar",
    "SMA",
    "SMART_SWIFT",
    "Soehnle 3010 3011 3015",
    "STB-22",
    "SysTec Native",
    "SysTec Pronova",
    "T-Scale U8",
    "Vishay VT300",
    "ZEMIC T1 Hdrl_P",
};

// The leading ":/" makes Qt read from its resource system. Renaming an entry of the table also
// requires renaming its resource.
const char ResourceFolder[] = ":/protocols/resources/protocols/";
const char ResourceSuffix[] = ".dx2";

} // namespace

const QVector<PredefinedProfiles::Entry> &PredefinedProfiles::Instance()
{
    // Thread-safe one-time build: loaders on the pool and dialogs on the GUI thread share it.
    static const QVector<Entry> profiles = BuildPredefinedProfiles();
    // The reference stays valid after the call because the list is static.
    return profiles;
}

PredefinedProfiles::Entry PredefinedProfiles::At(int row)
{
    const QVector<Entry> &profiles = Instance();
    // The range test comes first because QVector::at requires a valid index. A row of -1, which
    // IndexOf returns for an unknown name, gives the empty entry.
    return row >= 0 && row < profiles.size() ? profiles.at(row) : Entry();
}

int PredefinedProfiles::IndexOf(const QString &name)
{
    const QVector<Entry> &profiles = Instance();
    for (int row = 0; row < profiles.size(); ++row) {
        // The comparison is case-sensitive and takes the whole name, so a differing space is
        // enough to miss.
        if (profiles.at(row).first == name)
            return row;
    }
    return -1;
}

QVector<PredefinedProfiles::Entry> PredefinedProfiles::BuildPredefinedProfiles()
{
    QVector<Entry> profiles;
    profiles.reserve(int(sizeof(ProfileNames) / sizeof(ProfileNames[0])));
    for (const char *name : ProfileNames) {
        // Reads each byte as one Latin-1 character, so a name with characters beyond Latin-1 would
        // come out wrong.
        const QString text = QString::fromLatin1(name);
        // Appending in table order makes the row equal to the table index. Spaces and plus signs
        // go into the path unchanged.
        profiles.append(
            {text, QLatin1String(ResourceFolder) + text + QLatin1String(ResourceSuffix)});
    }
    return profiles;
}
