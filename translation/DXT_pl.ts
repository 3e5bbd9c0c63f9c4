<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pl_PL">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message>
        <source>Configuration of LED remote displays</source>
        <translation>Konfiguracja zdalnych wyświetlaczy LED</translation>
    </message>
    <message>
        <source>TELVA - displays for weighing systems</source>
        <translation>TELVA - wyświetlacze dla systemów wagowych</translation>
    </message>
    <message>
        <source>Copyright (C) TELVA. All rights reserved.</source>
        <translation>Copyright (C) TELVA. Wszelkie prawa zastrzeżone.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Describes the data frame of a weighing indicator as a display profile and sends it to an LED remote display.</source>
        <translation>Opisuje ramkę danych wskaźnika wagowego jako profil wyświetlacza i wysyła go do zdalnego wyświetlacza LED.</translation>
    </message>
    <message>
        <source>The profile file (.zepdx3) to open.</source>
        <translation>Plik profilu (.zepdx3) do otwarcia.</translation>
    </message>
    <message>
        <source>No display to open the window on; --help tells what runs without one.</source>
        <translation>Brak ekranu, na którym można otworzyć okno; --help mówi, co działa bez niego.</translation>
    </message>
    <message>
        <source>The Qt platform plugin that shows the window.</source>
        <translation>Wtyczka platformy Qt, która wyświetla okno.</translation>
    </message>
    <message>
        <source>A folder in which to look for platform plugins.</source>
        <translation>Folder, w którym szukać wtyczek platformy.</translation>
    </message>
    <message>
        <source>The Qt platform theme.</source>
        <translation>Motyw platformy Qt.</translation>
    </message>
    <message>
        <source>An additional Qt plugin to load.</source>
        <translation>Dodatkowa wtyczka Qt do załadowania.</translation>
    </message>
    <message>
        <source>The window&apos;s size and place, as WIDTHxHEIGHT+X+Y.</source>
        <translation>Rozmiar i położenie okna, jako SZEROKOŚĆxWYSOKOŚĆ+X+Y.</translation>
    </message>
    <message>
        <source>The window&apos;s icon.</source>
        <translation>Ikona okna.</translation>
    </message>
    <message>
        <source>The window&apos;s title.</source>
        <translation>Tytuł okna.</translation>
    </message>
    <message>
        <source>Lays the window out right to left.</source>
        <translation>Układa okno od prawej do lewej.</translation>
    </message>
    <message>
        <source>The session to restore, given by the session manager.</source>
        <translation>Sesja do przywrócenia, podana przez menedżera sesji.</translation>
    </message>
    <message>
        <source>The widget style (Fusion, ...).</source>
        <translation>Styl kontrolek (Fusion, ...).</translation>
    </message>
    <message>
        <source>A Qt style sheet file to apply.</source>
        <translation>Plik arkusza stylów Qt do zastosowania.</translation>
    </message>
    <message>
        <source>Prints the number of widgets left at the end.</source>
        <translation>Wypisuje na końcu liczbę pozostałych kontrolek.</translation>
    </message>
    <message>
        <source>Never grabs the mouse or the keyboard.</source>
        <translation>Nigdy nie przechwytuje myszy ani klawiatury.</translation>
    </message>
    <message>
        <source>Grabs the mouse and the keyboard as asked, in a debugger too.</source>
        <translation>Przechwytuje mysz i klawiaturę na żądanie, także w debugerze.</translation>
    </message>
    <message>
        <source>The X display to open (X11).</source>
        <translation>Ekran X do otwarcia (X11).</translation>
    </message>
    <message>
        <source>The window&apos;s size and place, as -qwindowgeometry (X11).</source>
        <translation>Rozmiar i położenie okna, jak -qwindowgeometry (X11).</translation>
    </message>
    <message>
        <source>The application name given to the window system (X11).</source>
        <translation>Nazwa aplikacji podawana systemowi okien (X11).</translation>
    </message>
    <message>
        <source>The window&apos;s title (X11).</source>
        <translation>Tytuł okna (X11).</translation>
    </message>
    <message>
        <source>The X visual to use (X11).</source>
        <translation>Wizual X do użycia (X11).</translation>
    </message>
    <message>
        <source>Cannot write the output: %1</source>
        <translation>Nie można zapisać wyjścia: %1</translation>
    </message>
</context>
<context>
    <name>Communication</name>
    <message>
        <source>Invalid device selected</source>
        <translation>Wybrano nieprawidłowe urządzenie</translation>
    </message>
    <message>
        <source>Invalid IP</source>
        <translation>Nieprawidłowy adres IP</translation>
    </message>
    <message>
        <source>Invalid mask</source>
        <translation>Nieprawidłowa maska</translation>
    </message>
</context>
<context>
    <name>CountingLineEdit</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
</context>
<context>
    <name>DialogDevicePick</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Wybierz</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Typ urządzenia</translation>
    </message>
</context>
<context>
    <name>DialogDisplaySettings</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Restore factory settings</source>
        <translation>Przywróć ustawienia fabryczne</translation>
    </message>
    <message>
        <source>Show device firmware</source>
        <translation>Pokaż oprogramowanie urządzenia</translation>
    </message>
    <message>
        <source>Show current profile</source>
        <translation>Pokaż bieżący profil</translation>
    </message>
    <message>
        <source>Set different profile</source>
        <translation>Ustaw inny profil</translation>
    </message>
    <message>
        <source>Profile name:</source>
        <translation>Nazwa profilu:</translation>
    </message>
    <message>
        <source>Enter new network settings</source>
        <translation>Wprowadź nowe ustawienia sieci</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>192.168.0.11</source>
        <translation>192.168.0.11</translation>
    </message>
    <message>
        <source>Netmask:</source>
        <translation>Maska sieci:</translation>
    </message>
    <message>
        <source>255.255.255.0</source>
        <translation>255.255.255.0</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Dalej</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Set factory settings</source>
        <translation>Ustaw ustawienia fabryczne</translation>
    </message>
    <message>
        <source>Show device profile</source>
        <translation>Pokaż profil urządzenia</translation>
    </message>
    <message>
        <source>Set device profile</source>
        <translation>Ustaw profil urządzenia</translation>
    </message>
    <message>
        <source>Set device network settings</source>
        <translation>Ustaw ustawienia sieciowe urządzenia</translation>
    </message>
    <message>
        <source>Sending finished succesfully.</source>
        <translation>Wysyłanie zakończone pomyślnie.</translation>
    </message>
    <message>
        <source>An error occured during sending</source>
        <translation>Podczas wysyłania wystąpił błąd</translation>
    </message>
    <message>
        <source>Sending canceled</source>
        <translation>Wysyłanie anulowane</translation>
    </message>
</context>
<context>
    <name>DialogNewProtocol</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Choose predefined profile</source>
        <translation>Wybierz predefiniowany profil</translation>
    </message>
    <message>
        <source>Create own string</source>
        <translation>Utwórz własną ramkę</translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation>Wczytaj z pliku</translation>
    </message>
    <message>
        <source>Display settings</source>
        <translation>Ustawienia wyświetlacza</translation>
    </message>
    <message>
        <source>Device type</source>
        <translation>Typ urządzenia</translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Utwórz</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Wybierz</translation>
    </message>
</context>
<context>
    <name>DialogPreferences</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Number display format:</source>
        <translation>Format wyświetlania liczb:</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Dziesiętny</translation>
    </message>
    <message>
        <source>Hexadecimal</source>
        <translation>Szesnastkowy</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Zatwierdź</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>DialogProgress</name>
    <message>
        <source>Please wait...</source>
        <translation>Proszę czekać...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>DialogQuestion</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
</context>
<context>
    <name>DialogSendProtocol</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Recent connections</source>
        <translation>Ostatnie połączenia</translation>
    </message>
    <message>
        <source>Connection parameters</source>
        <translation>Parametry połączenia</translation>
    </message>
    <message>
        <source>Interface type:</source>
        <translation>Typ interfejsu:</translation>
    </message>
    <message>
        <source>LAN</source>
        <translation>LAN</translation>
    </message>
    <message>
        <source>Serial</source>
        <translation>Szeregowy</translation>
    </message>
    <message>
        <source>IP:</source>
        <translation>IP:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Network card:</source>
        <translation>Karta sieciowa:</translation>
    </message>
    <message>
        <source>Interface:</source>
        <translation>Interfejs:</translation>
    </message>
    <message>
        <source>Sending the configuration to the display through the serial port is possible only within 7 seconds from turning the display on. This time is indicated by scrolling &quot;&gt; &gt;&gt; &gt;&gt;&gt;&quot; symbols</source>
        <translation>Wysłanie konfiguracji do wyświetlacza przez port szeregowy jest możliwe tylko w ciągu 7 sekund od włączenia wyświetlacza. Ten czas sygnalizują przewijane symbole &quot;&gt; &gt;&gt; &gt;&gt;&gt;&quot;</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Wyślij</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Domyślna</translation>
    </message>
    <message>
        <source>Some serial ports cannot be opened: permission denied.</source>
        <translation>Nie można otworzyć niektórych portów szeregowych: brak uprawnień.</translation>
    </message>
    <message>
        <source>Searching for serial ports...</source>
        <translation>Wyszukiwanie portów szeregowych...</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Odśwież</translation>
    </message>
    <message>
        <source>port out of range, not usable</source>
        <translation>port poza zakresem, nie do użycia</translation>
    </message>
    <message>
        <source>Not answering, so not listed: %1. Refresh to try again.</source>
        <translation>Nie odpowiadają, więc nie są na liście: %1. Odśwież, aby spróbować ponownie.</translation>
    </message>
</context>
<context>
    <name>QComboBox</name>
    <message>
        <source>Open the combo box selection popup</source>
        <translation>Otwórz listę rozwijaną</translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Displays help on commandline options.</source>
        <translation>Wyświetla pomoc dotyczącą opcji wiersza poleceń.</translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation>Wyświetla pomoc wraz z opcjami właściwymi dla Qt.</translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation>Wyświetla informacje o wersji.</translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation>Użycie: %1</translation>
    </message>
    <message>
        <source>[options]</source>
        <translation>[opcje]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Opcje:</translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation>Argumenty:</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Nieznana opcja &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Nieznane opcje: %1.</translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation>Brak wartości po &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Nieoczekiwana wartość po &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Advertising text</source>
        <translation>Tekst reklamowy</translation>
    </message>
    <message>
        <source>Start</source>
        <comment>long</comment>
        <translation>Start</translation>
    </message>
    <message>
        <source>Required</source>
        <comment>long</comment>
        <translation>Wymagane</translation>
    </message>
    <message>
        <source>Result</source>
        <comment>long</comment>
        <translation>Wynik</translation>
    </message>
    <message>
        <source>Negative</source>
        <comment>long</comment>
        <translation>Ujemny</translation>
    </message>
    <message>
        <source>Font</source>
        <comment>long</comment>
        <translation>Czcionka</translation>
    </message>
    <message>
        <source>Motion</source>
        <comment>long</comment>
        <translation>Ruch</translation>
    </message>
    <message>
        <source>Overload</source>
        <comment>long</comment>
        <translation>Przeciążenie</translation>
    </message>
    <message>
        <source>Underload</source>
        <comment>long</comment>
        <translation>Niedociążenie</translation>
    </message>
    <message>
        <source>Error</source>
        <comment>long</comment>
        <translation>Błąd</translation>
    </message>
    <message>
        <source>Gross/Net</source>
        <comment>long</comment>
        <translation>Brutto/Netto</translation>
    </message>
    <message>
        <source>Fault</source>
        <comment>long</comment>
        <translation>Awaria</translation>
    </message>
    <message>
        <source>Not ready</source>
        <comment>long</comment>
        <translation>Niegotowość</translation>
    </message>
    <message>
        <source>Units</source>
        <comment>long</comment>
        <translation>Jednostki</translation>
    </message>
    <message>
        <source>Decimal</source>
        <comment>long</comment>
        <translation>Separator</translation>
    </message>
    <message>
        <source>Traffic lights</source>
        <comment>long</comment>
        <translation>Sygnalizacja</translation>
    </message>
    <message>
        <source>Unknown</source>
        <comment>long</comment>
        <translation>Nieznany</translation>
    </message>
    <message>
        <source>G/N</source>
        <comment>short</comment>
        <translation>B/N</translation>
    </message>
    <message>
        <source>TL</source>
        <comment>short</comment>
        <translation>SŚ</translation>
    </message>
    <message>
        <source>Start bytes</source>
        <translation>Bajty startowe</translation>
    </message>
    <message>
        <source>Required bytes</source>
        <translation>Bajty wymagane</translation>
    </message>
    <message>
        <source>Result bytes</source>
        <translation>Bajty wyniku</translation>
    </message>
    <message>
        <source>Negative result byte</source>
        <translation>Bajt wyniku ujemnego</translation>
    </message>
    <message>
        <source>Font bytes</source>
        <translation>Bajty czcionki</translation>
    </message>
    <message>
        <source>Motion bytes</source>
        <translation>Bajty ruchu</translation>
    </message>
    <message>
        <source>Overload bytes</source>
        <translation>Bajty przeciążenia</translation>
    </message>
    <message>
        <source>Underload bytes</source>
        <translation>Bajty niedociążenia</translation>
    </message>
    <message>
        <source>Error bytes</source>
        <translation>Bajty błędu</translation>
    </message>
    <message>
        <source>Gross/Net bytes</source>
        <translation>Bajty brutto/netto</translation>
    </message>
    <message>
        <source>Fault bytes</source>
        <translation>Bajty awarii</translation>
    </message>
    <message>
        <source>Not ready bytes</source>
        <translation>Bajty niegotowości</translation>
    </message>
    <message>
        <source>Units bytes</source>
        <translation>Bajty jednostek</translation>
    </message>
    <message>
        <source>Decimal bytes</source>
        <translation>Bajty separatora dziesiętnego</translation>
    </message>
    <message>
        <source>Traffic lights bytes</source>
        <translation>Bajty sygnalizacji świetlnej</translation>
    </message>
    <message>
        <source>Bidirectional protocol</source>
        <translation>Protokół dwukierunkowy</translation>
    </message>
    <message>
        <source>Protocol data</source>
        <translation>Dane protokołu</translation>
    </message>
    <message>
        <source>Display settings</source>
        <translation>Ustawienia wyświetlacza</translation>
    </message>
    <message>
        <source>No communication</source>
        <translation>Brak komunikacji</translation>
    </message>
    <message>
        <source>Result zero</source>
        <translation>Wynik zerowy</translation>
    </message>
    <message>
        <source>Other settings</source>
        <translation>Inne ustawienia</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Nieznany</translation>
    </message>
    <message>
        <source>%1 can&apos;t share bytes with other data</source>
        <translation>%1 nie mogą współdzielić bajtów z innymi danymi</translation>
    </message>
    <message>
        <source>Both required bytes are on same position</source>
        <translation>Oba bajty wymagane są na tej samej pozycji</translation>
    </message>
    <message>
        <source>%1 are out of bounds</source>
        <translation>%1 poza zakresem ramki</translation>
    </message>
</context>
<context>
    <name>RecoveryChoice</name>
    <message>
        <source>Unsaved changes of these profiles were left behind. Recover the changes of which one?</source>
        <translation>Pozostały niezapisane zmiany tych profili. Zmiany którego z nich odzyskać?</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message>
        <source>Kept</source>
        <translation>Zachowano</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Odzyskaj</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Odrzuć</translation>
    </message>
    <message>
        <source>Discard all</source>
        <translation>Odrzuć wszystkie</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Później</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <source>Discard %n unsaved copies? This cannot be undone.</source>
        <translation>
            <numerusform>Odrzucić %n niezapisaną kopię? Tego nie można cofnąć.</numerusform>
            <numerusform>Odrzucić %n niezapisane kopie? Tego nie można cofnąć.</numerusform>
            <numerusform>Odrzucić %n niezapisanych kopii? Tego nie można cofnąć.</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
</context>
<context>
    <name>RecoveryStore</name>
    <message>
        <source>The recovery file %1 cannot be read (%2). It was left where it is.</source>
        <translation>Nie można odczytać pliku odzyskiwania %1 (%2). Pozostawiono go na miejscu.</translation>
    </message>
    <message>
        <source>The recovery file %1 cannot be taken over: its folder cannot be written. It was left where it is.</source>
        <translation>Nie można przejąć pliku odzyskiwania %1: w jego folderze nie można zapisywać. Pozostawiono go na miejscu.</translation>
    </message>
    <message>
        <source>The recovery file %1 is held by a copy of the program on the computer %2. It was left for that copy.</source>
        <translation>Plik odzyskiwania %1 jest zajęty przez kopię programu na komputerze %2. Pozostawiono go dla tamtej kopii.</translation>
    </message>
    <message>
        <source>%1 (another machine of that name)</source>
        <translation>%1 (inny komputer o tej nazwie)</translation>
    </message>
    <message>
        <source>The recovery folder %1 is not safe: %2. No recovery files are read or kept there.</source>
        <translation>Folder odzyskiwania %1 nie jest bezpieczny: %2. Pliki odzyskiwania nie są w nim czytane ani zapisywane.</translation>
    </message>
</context>
<context>
    <name>SessionEndGuard</name>
    <message>
        <source>The profile has unsaved changes.</source>
        <translation>Profil ma niezapisane zmiany.</translation>
    </message>
</context>
<context>
    <name>Toast</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
</context>
<context>
    <name>UndoAnnouncement</name>
    <message>
        <source>empty</source>
        <translation>puste</translation>
    </message>
    <message>
        <source>Undo: %1</source>
        <translation>Cofnij: %1</translation>
    </message>
    <message>
        <source>Undo: %1, %2</source>
        <translation>Cofnij: %1, %2</translation>
    </message>
    <message>
        <source>Redo: %1</source>
        <translation>Ponów: %1</translation>
    </message>
    <message>
        <source>Redo: %1, %2</source>
        <translation>Ponów: %1, %2</translation>
    </message>
    <message>
        <source>checked</source>
        <translation>zaznaczone</translation>
    </message>
    <message>
        <source>not checked</source>
        <translation>niezaznaczone</translation>
    </message>
</context>
<context>
    <name>WidgetBidirectionalFrame</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Długość:</translation>
    </message>
    <message>
        <source>Byte %1</source>
        <translation>Bajt %1</translation>
    </message>
</context>
<context>
    <name>WidgetBytePicker</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>0x</source>
        <translation>0x</translation>
    </message>
    <message>
        <source>Byte picker</source>
        <translation>Wybór bajtu</translation>
    </message>
    <message>
        <source>%1 second byte</source>
        <translation>%1 drugi bajt</translation>
    </message>
    <message>
        <source>%1 first byte</source>
        <translation>%1 pierwszy bajt</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>WidgetBytePickerAction</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>DEC</source>
        <translation>DEC</translation>
    </message>
    <message>
        <source>HEX</source>
        <translation>HEX</translation>
    </message>
    <message>
        <source>0-127</source>
        <translation>0-127</translation>
    </message>
    <message>
        <source>128-255</source>
        <translation>128-255</translation>
    </message>
    <message>
        <source>0-7F</source>
        <translation>0-7F</translation>
    </message>
    <message>
        <source>80-FF</source>
        <translation>80-FF</translation>
    </message>
    <message>
        <source>Number format</source>
        <translation>Format liczb</translation>
    </message>
    <message>
        <source>Range</source>
        <translation>Zakres</translation>
    </message>
</context>
<context>
    <name>WidgetBytePickerTab</name>
    <message>
        <source>Byte values %1 to %2</source>
        <translation>Wartości bajtu od %1 do %2</translation>
    </message>
    <message>
        <source>space</source>
        <translation>spacja</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>right arrow</source>
        <translation>strzałka w prawo</translation>
    </message>
    <message>
        <source>left arrow</source>
        <translation>strzałka w lewo</translation>
    </message>
    <message>
        <source>down arrow</source>
        <translation>strzałka w dół</translation>
    </message>
    <message>
        <source>up arrow</source>
        <translation>strzałka w górę</translation>
    </message>
    <message>
        <source>power on</source>
        <translation>zasilanie włączone</translation>
    </message>
    <message>
        <source>power off</source>
        <translation>zasilanie wyłączone</translation>
    </message>
</context>
<context>
    <name>WidgetHeaderAction</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
</context>
<context>
    <name>WidgetMarkerEdit</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>New Column</source>
        <translation>Nowa kolumna</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Wyślij</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Ogólne</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nazwa:</translation>
    </message>
    <message>
        <source>Protocol frame length:</source>
        <translation>Długość ramki protokołu:</translation>
    </message>
    <message>
        <source>Serial Interface</source>
        <translation>Interfejs szeregowy</translation>
    </message>
    <message>
        <source>Transmision speed [bps]:</source>
        <translation>Prędkość transmisji [bps]:</translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation>Parzystość:</translation>
    </message>
    <message>
        <source>Data bits:</source>
        <translation>Bity danych:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Brak</translation>
    </message>
    <message>
        <source>Even</source>
        <translation>Parzysta</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Nieparzysta</translation>
    </message>
    <message>
        <source>300</source>
        <translation>300</translation>
    </message>
    <message>
        <source>600</source>
        <translation>600</translation>
    </message>
    <message>
        <source>1200</source>
        <translation>1200</translation>
    </message>
    <message>
        <source>2400</source>
        <translation>2400</translation>
    </message>
    <message>
        <source>4800</source>
        <translation>4800</translation>
    </message>
    <message>
        <source>9600</source>
        <translation>9600</translation>
    </message>
    <message>
        <source>14400</source>
        <translation>14400</translation>
    </message>
    <message>
        <source>19200</source>
        <translation>19200</translation>
    </message>
    <message>
        <source>28800</source>
        <translation>28800</translation>
    </message>
    <message>
        <source>38400</source>
        <translation>38400</translation>
    </message>
    <message>
        <source>57600</source>
        <translation>57600</translation>
    </message>
    <message>
        <source>76800</source>
        <translation>76800</translation>
    </message>
    <message>
        <source>115200</source>
        <translation>115200</translation>
    </message>
    <message>
        <source>230400</source>
        <translation>230400</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>8</source>
        <translation>8</translation>
    </message>
    <message>
        <source>Lan Interface</source>
        <translation>Interfejs LAN</translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation>Protokół:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>TCP</source>
        <translation>TCP</translation>
    </message>
    <message>
        <source>UDP</source>
        <translation>UDP</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Dualbyte marker marker</source>
        <translation>Znacznik dwubajtowy</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Pozycja:</translation>
    </message>
    <message>
        <source>Character sent:</source>
        <translation>Wysyłany znak:</translation>
    </message>
    <message>
        <source>First character:</source>
        <translation>Pierwszy znak:</translation>
    </message>
    <message>
        <source>Second character:</source>
        <translation>Drugi znak:</translation>
    </message>
    <message>
        <source>Active state:</source>
        <translation>Stan aktywny:</translation>
    </message>
    <message>
        <source>Bit location:</source>
        <translation>Położenie bitu:</translation>
    </message>
    <message>
        <source>ASCII Hex:</source>
        <translation>ASCII Hex:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Alternative character sent:</source>
        <translation>Alternatywny wysyłany znak:</translation>
    </message>
    <message>
        <source>Character displayed:</source>
        <translation>Wyświetlany znak:</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Komunikat:</translation>
    </message>
    <message>
        <source>Special command:</source>
        <translation>Polecenie specjalne:</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>Wklej</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopiuj</translation>
    </message>
    <message>
        <source>from:</source>
        <translation>od:</translation>
    </message>
    <message>
        <source>to:</source>
        <translation>do:</translation>
    </message>
    <message>
        <source>Length:</source>
        <translation>Długość:</translation>
    </message>
    <message>
        <source>First byte:</source>
        <translation>Pierwszy bajt:</translation>
    </message>
    <message>
        <source>Second byte:</source>
        <translation>Drugi bajt:</translation>
    </message>
    <message>
        <source>Character for font Bold 2</source>
        <translation>Znak dla czcionki Pogrubiona 2</translation>
    </message>
    <message>
        <source>Character for font Normal 2</source>
        <translation>Znak dla czcionki Normalna 2</translation>
    </message>
    <message>
        <source>Character for font Bold 1</source>
        <translation>Znak dla czcionki Pogrubiona 1</translation>
    </message>
    <message>
        <source>Character for font Normal 1</source>
        <translation>Znak dla czcionki Normalna 1</translation>
    </message>
    <message>
        <source>Character for font Bold 3</source>
        <translation>Znak dla czcionki Pogrubiona 3</translation>
    </message>
    <message>
        <source>Unit oz byte(s):</source>
        <translation>Bajt(y) jednostki oz:</translation>
    </message>
    <message>
        <source>Unit kg byte(s):</source>
        <translation>Bajt(y) jednostki kg:</translation>
    </message>
    <message>
        <source>Unit lb byte(s):</source>
        <translation>Bajt(y) jednostki lb:</translation>
    </message>
    <message>
        <source>Unit t byte(s):</source>
        <translation>Bajt(y) jednostki t:</translation>
    </message>
    <message>
        <source>Unit g byte(s):</source>
        <translation>Bajt(y) jednostki g:</translation>
    </message>
    <message>
        <source>Byte marker</source>
        <translation>Znacznik bajtowy</translation>
    </message>
    <message>
        <source>Dualbyte marker</source>
        <translation>Znacznik dwubajtowy</translation>
    </message>
    <message>
        <source>Bit marker</source>
        <translation>Znacznik bitowy</translation>
    </message>
    <message>
        <source>Alternative marker</source>
        <translation>Znacznik alternatywny</translation>
    </message>
    <message>
        <source>Gross</source>
        <translation>Brutto</translation>
    </message>
    <message>
        <source>Net</source>
        <translation>Netto</translation>
    </message>
    <message>
        <source>Start position:</source>
        <translation>Pozycja początkowa:</translation>
    </message>
    <message>
        <source>Result format</source>
        <translation>Format wyniku</translation>
    </message>
    <message>
        <source>Show every character:</source>
        <translation>Pokazuj każdy znak:</translation>
    </message>
    <message>
        <source>Show leading zeros:</source>
        <translation>Pokazuj zera wiodące:</translation>
    </message>
    <message>
        <source>Only integer part</source>
        <translation>Tylko część całkowita</translation>
    </message>
    <message>
        <source>Integer and decimal part</source>
        <translation>Część całkowita i dziesiętna</translation>
    </message>
    <message>
        <source>Integer and decimal part with multiplier</source>
        <translation>Część całkowita i dziesiętna z mnożnikiem</translation>
    </message>
    <message>
        <source>Decimal character sent:</source>
        <translation>Wysyłany znak dziesiętny:</translation>
    </message>
    <message>
        <source>Decimal character displayed:</source>
        <translation>Wyświetlany znak dziesiętny:</translation>
    </message>
    <message>
        <source>Go to decimal settings</source>
        <translation>Przejdź do ustawień separatora dziesiętnego</translation>
    </message>
    <message>
        <source>Ignored bytes</source>
        <translation>Bajty ignorowane</translation>
    </message>
    <message>
        <source>Bit lenght:</source>
        <translation>Długość w bitach:</translation>
    </message>
    <message>
        <source>Position of youngest bit in a byte:</source>
        <translation>Pozycja najmłodszego bitu w bajcie:</translation>
    </message>
    <message>
        <source>Bit field</source>
        <translation>Pole bitowe</translation>
    </message>
    <message>
        <source>0 1 0</source>
        <translation>0 1 0</translation>
    </message>
    <message>
        <source>0 1 1</source>
        <translation>0 1 1</translation>
    </message>
    <message>
        <source>XXXXX00</source>
        <translation>XXXXX00</translation>
    </message>
    <message>
        <source>XXXXX0</source>
        <translation>XXXXX0</translation>
    </message>
    <message>
        <source>XXXXXX</source>
        <translation>XXXXXX</translation>
    </message>
    <message>
        <source>XXXXX.X</source>
        <translation>XXXXX.X</translation>
    </message>
    <message>
        <source>XXXX.XX</source>
        <translation>XXXX.XX</translation>
    </message>
    <message>
        <source>XXX.XXX</source>
        <translation>XXX.XXX</translation>
    </message>
    <message>
        <source>XX.XXXX</source>
        <translation>XX.XXXX</translation>
    </message>
    <message>
        <source>X.XXXXX</source>
        <translation>X.XXXXX</translation>
    </message>
    <message>
        <source>1 1 0</source>
        <translation>1 1 0</translation>
    </message>
    <message>
        <source>1 1 1</source>
        <translation>1 1 1</translation>
    </message>
    <message>
        <source>Byte count:</source>
        <translation>Liczba bajtów:</translation>
    </message>
    <message>
        <source>Required byte 1</source>
        <translation>Bajt wymagany 1</translation>
    </message>
    <message>
        <source>Value:</source>
        <translation>Wartość:</translation>
    </message>
    <message>
        <source>Required byte 2</source>
        <translation>Bajt wymagany 2</translation>
    </message>
    <message>
        <source>Font</source>
        <translation>Czcionka</translation>
    </message>
    <message>
        <source>Space between characters:</source>
        <translation>Odstęp między znakami:</translation>
    </message>
    <message>
        <source>Text scroll speed:</source>
        <translation>Prędkość przewijania tekstu:</translation>
    </message>
    <message>
        <source>Normal 1</source>
        <translation>Normalna 1</translation>
    </message>
    <message>
        <source>Normal 2</source>
        <translation>Normalna 2</translation>
    </message>
    <message>
        <source>Bold 1</source>
        <translation>Pogrubiona 1</translation>
    </message>
    <message>
        <source>Bold 2</source>
        <translation>Pogrubiona 2</translation>
    </message>
    <message>
        <source>Bold 3</source>
        <translation>Pogrubiona 3</translation>
    </message>
    <message>
        <source>Scale sends the font</source>
        <translation>Waga wysyła czcionkę</translation>
    </message>
    <message>
        <source>Go to font byte settings</source>
        <translation>Przejdź do ustawień bajtów czcionki</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Jednostka</translation>
    </message>
    <message>
        <source>No unit</source>
        <translation>Bez jednostki</translation>
    </message>
    <message>
        <source>Always display kg</source>
        <translation>Zawsze wyświetlaj kg</translation>
    </message>
    <message>
        <source>Always display t</source>
        <translation>Zawsze wyświetlaj t</translation>
    </message>
    <message>
        <source>Always display lb</source>
        <translation>Zawsze wyświetlaj lb</translation>
    </message>
    <message>
        <source>Always display oz</source>
        <translation>Zawsze wyświetlaj oz</translation>
    </message>
    <message>
        <source>Always display g</source>
        <translation>Zawsze wyświetlaj g</translation>
    </message>
    <message>
        <source>Scale sends units</source>
        <translation>Waga wysyła jednostki</translation>
    </message>
    <message>
        <source>Go to unit byte settings</source>
        <translation>Przejdź do ustawień bajtów jednostek</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>Jasność</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>Ręczna</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatyczna</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>Sensor profile:</source>
        <translation>Profil czujnika:</translation>
    </message>
    <message>
        <source>Internal standard</source>
        <translation>Wewnętrzny standardowy</translation>
    </message>
    <message>
        <source>Internal dynamic</source>
        <translation>Wewnętrzny dynamiczny</translation>
    </message>
    <message>
        <source>External standard</source>
        <translation>Zewnętrzny standardowy</translation>
    </message>
    <message>
        <source>External dynamic</source>
        <translation>Zewnętrzny dynamiczny</translation>
    </message>
    <message>
        <source>Reaction:</source>
        <translation>Reakcja:</translation>
    </message>
    <message>
        <source>Show last displayed content</source>
        <translation>Pokaż ostatnio wyświetlaną zawartość</translation>
    </message>
    <message>
        <source>Turn display off after specified time</source>
        <translation>Wyłącz wyświetlacz po zadanym czasie</translation>
    </message>
    <message>
        <source>Show message after specified time</source>
        <translation>Pokaż komunikat po zadanym czasie</translation>
    </message>
    <message>
        <source>Show advertising text after specified time</source>
        <translation>Pokaż tekst reklamowy po zadanym czasie</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Czas:</translation>
    </message>
    <message>
        <source>10.0 s</source>
        <translation>10,0 s</translation>
    </message>
    <message>
        <source>Edit advertising text</source>
        <translation>Edytuj tekst reklamowy</translation>
    </message>
    <message>
        <source>Display all zeroes sent by indicator:</source>
        <translation>Wyświetlaj wszystkie zera wysłane przez terminal:</translation>
    </message>
    <message>
        <source>Text style:</source>
        <translation>Styl tekstu:</translation>
    </message>
    <message>
        <source>Scroll speed:</source>
        <translation>Prędkość przewijania:</translation>
    </message>
    <message>
        <source>Go to no communication</source>
        <translation>Przejdź do ustawień braku komunikacji</translation>
    </message>
    <message>
        <source>Go to result zero</source>
        <translation>Przejdź do ustawień wyniku zerowego</translation>
    </message>
    <message>
        <source>Arrow right</source>
        <translation>Strzałka w prawo</translation>
    </message>
    <message>
        <source>Arrow left</source>
        <translation>Strzałka w lewo</translation>
    </message>
    <message>
        <source>Arrow down</source>
        <translation>Strzałka w dół</translation>
    </message>
    <message>
        <source>Arrow up</source>
        <translation>Strzałka w górę</translation>
    </message>
    <message>
        <source>Euro</source>
        <translation>Euro</translation>
    </message>
    <message>
        <source>Pound</source>
        <translation>Funt</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pauza</translation>
    </message>
    <message>
        <source>Clear display</source>
        <translation>Wyczyść wyświetlacz</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Pogrubienie</translation>
    </message>
    <message>
        <source>Text:</source>
        <translation>Tekst:</translation>
    </message>
    <message>
        <source>Display sends query</source>
        <translation>Wyświetlacz wysyła zapytanie</translation>
    </message>
    <message>
        <source>Display confirms receipt</source>
        <translation>Wyświetlacz potwierdza odbiór</translation>
    </message>
    <message>
        <source>Display sends query and confirms receipt</source>
        <translation>Wyświetlacz wysyła zapytanie i potwierdza odbiór</translation>
    </message>
    <message>
        <source>Connection type:</source>
        <translation>Typ połączenia:</translation>
    </message>
    <message>
        <source>RS-485 and Ethernet</source>
        <translation>RS-485 i Ethernet</translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation>Ethernet</translation>
    </message>
    <message>
        <source>RS-485</source>
        <translation>RS-485</translation>
    </message>
    <message>
        <source>Scale terminal IP address:</source>
        <translation>Adres IP terminala wagowego:</translation>
    </message>
    <message>
        <source>Receipt frame</source>
        <translation>Ramka potwierdzenia</translation>
    </message>
    <message>
        <source>Query frame</source>
        <translation>Ramka zapytania</translation>
    </message>
    <message>
        <source>Sending frequency:</source>
        <translation>Częstotliwość wysyłania:</translation>
    </message>
    <message>
        <source>1 Hz</source>
        <translation>1 Hz</translation>
    </message>
    <message>
        <source>2 Hz</source>
        <translation>2 Hz</translation>
    </message>
    <message>
        <source>5 Hz</source>
        <translation>5 Hz</translation>
    </message>
    <message>
        <source>10 Hz</source>
        <translation>10 Hz</translation>
    </message>
    <message>
        <source>User messages</source>
        <translation>Komunikaty użytkownika</translation>
    </message>
    <message>
        <source>Underload:</source>
        <translation>Niedociążenie:</translation>
    </message>
    <message>
        <source>Overload:</source>
        <translation>Przeciążenie:</translation>
    </message>
    <message>
        <source>Error:</source>
        <translation>Błąd:</translation>
    </message>
    <message>
        <source>Fault:</source>
        <translation>Awaria:</translation>
    </message>
    <message>
        <source>Not ready:</source>
        <translation>Niegotowość:</translation>
    </message>
    <message>
        <source>Result area</source>
        <translation>Obszar wyniku</translation>
    </message>
    <message>
        <source>Bidirectional protocol</source>
        <translation>Protokół dwukierunkowy</translation>
    </message>
    <message>
        <source>Traffic lights dry contact</source>
        <translation>Styk bezpotencjałowy sygnalizacji świetlnej</translation>
    </message>
    <message>
        <source>Do nothing</source>
        <translation>Nic nie rób</translation>
    </message>
    <message>
        <source>Show predefined characters after specified time</source>
        <translation>Pokaż zdefiniowane znaki po zadanym czasie</translation>
    </message>
    <message>
        <source>0.5 s</source>
        <translation>0,5 s</translation>
    </message>
    <message>
        <source>1.0 s</source>
        <translation>1,0 s</translation>
    </message>
    <message>
        <source>2.0 s</source>
        <translation>2,0 s</translation>
    </message>
    <message>
        <source>3.0 s</source>
        <translation>3,0 s</translation>
    </message>
    <message>
        <source>4.0 s</source>
        <translation>4,0 s</translation>
    </message>
    <message>
        <source>5.0 s</source>
        <translation>5,0 s</translation>
    </message>
    <message>
        <source>6.0 s</source>
        <translation>6,0 s</translation>
    </message>
    <message>
        <source>7.0 s</source>
        <translation>7,0 s</translation>
    </message>
    <message>
        <source>8.0 s</source>
        <translation>8,0 s</translation>
    </message>
    <message>
        <source>9.0 s</source>
        <translation>9,0 s</translation>
    </message>
    <message>
        <source>Red light</source>
        <translation>Światło czerwone</translation>
    </message>
    <message>
        <source>Green light</source>
        <translation>Światło zielone</translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation>Limit czasu</translation>
    </message>
    <message>
        <source>Dry contact</source>
        <translation>Styk bezpotencjałowy</translation>
    </message>
    <message>
        <source>Dry contact override displays:</source>
        <translation>Wymuszenie stykiem wyświetla:</translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>Arrow right:</source>
        <translation>Strzałka w prawo:</translation>
    </message>
    <message>
        <source>Arrow left:</source>
        <translation>Strzałka w lewo:</translation>
    </message>
    <message>
        <source>Arrow up:</source>
        <translation>Strzałka w górę:</translation>
    </message>
    <message>
        <source>Full light:</source>
        <translation>Pełne światło:</translation>
    </message>
    <message>
        <source>Character sent for</source>
        <translation>Znak wysyłany dla</translation>
    </message>
    <message>
        <source>Arrow down:</source>
        <translation>Strzałka w dół:</translation>
    </message>
    <message>
        <source>Remove marker</source>
        <translation>Usuń znacznik</translation>
    </message>
    <message>
        <source>Name and connection</source>
        <translation>Nazwa i połączenie</translation>
    </message>
    <message>
        <source>Font, units and brightness</source>
        <translation>Czcionka, jednostki i jasność</translation>
    </message>
    <message>
        <source>In result area</source>
        <translation>W obszarze wyniku</translation>
    </message>
    <message>
        <source>0.5s</source>
        <translation>0,5s</translation>
    </message>
    <message>
        <source>1s</source>
        <translation>1s</translation>
    </message>
    <message>
        <source>2s</source>
        <translation>2s</translation>
    </message>
    <message>
        <source>3s</source>
        <translation>3s</translation>
    </message>
    <message>
        <source>4s</source>
        <translation>4s</translation>
    </message>
    <message>
        <source>5s</source>
        <translation>5s</translation>
    </message>
    <message>
        <source>6s</source>
        <translation>6s</translation>
    </message>
    <message>
        <source>7s</source>
        <translation>7s</translation>
    </message>
    <message>
        <source>8s</source>
        <translation>8s</translation>
    </message>
    <message>
        <source>9s</source>
        <translation>9s</translation>
    </message>
    <message>
        <source>10s</source>
        <translation>10s</translation>
    </message>
    <message>
        <source>16s</source>
        <translation>16s</translation>
    </message>
    <message>
        <source>32s</source>
        <translation>32s</translation>
    </message>
    <message>
        <source>64s</source>
        <translation>64s</translation>
    </message>
    <message>
        <source>Profile parts</source>
        <translation>Części profilu</translation>
    </message>
</context>
<context>
    <name>WidgetOverlay</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Minimalizuj</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
</context>
<context>
    <name>WidgetProtocolFrame</name>
    <message numerus="yes">
        <source>Warnings</source>
        <translation>
            <numerusform>Ostrzeżenie</numerusform>
            <numerusform>Ostrzeżenia</numerusform>
            <numerusform>Ostrzeżenia</numerusform>
        </translation>
    </message>
    <message>
        <source>Byte %1</source>
        <translation>Bajt %1</translation>
    </message>
    <message>
        <source>Bytes %1 to %2</source>
        <translation>Bajty od %1 do %2</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Data frame</source>
        <translation>Ramka danych</translation>
    </message>
</context>
<context>
    <name>WidgetTableCell</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Tytuł</translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation>Podtytuł</translation>
    </message>
    <message>
        <source>Add marker</source>
        <translation>Dodaj znacznik</translation>
    </message>
</context>
<context>
    <name>WidgetToaster</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
</context>
<context>
    <name>WidgetWarningAction</name>
    <message>
        <source>Form</source>
        <translation>Formularz</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Przycisk</translation>
    </message>
</context>
<context>
    <name>WindowMain</name>
    <message>
        <source>File</source>
        <translation>Plik</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Edycja</translation>
    </message>
    <message>
        <source>Theme</source>
        <translation>Motyw</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Pomoc</translation>
    </message>
    <message>
        <source>About</source>
        <translation>O programie</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Jasny</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Ciemny</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>Polski</source>
        <translation>Polski</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nowy</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Otwórz</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Zapisz</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Zapisz jako</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Cofnij</translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation>Ctrl+Z</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Ponów</translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z</source>
        <translation>Ctrl+Shift+Z</translation>
    </message>
    <message>
        <source>Display settings</source>
        <translation>Ustawienia wyświetlacza</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Preferencje</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Protocol error</source>
        <translation>Błąd protokołu</translation>
    </message>
    <message>
        <source>Send protocol</source>
        <translation>Wyślij protokół</translation>
    </message>
    <message>
        <source>Sending finished succesfully.</source>
        <translation>Wysyłanie zakończone pomyślnie.</translation>
    </message>
    <message>
        <source>An error occured during sending</source>
        <translation>Podczas wysyłania wystąpił błąd</translation>
    </message>
    <message>
        <source>Sending canceled</source>
        <translation>Wysyłanie anulowane</translation>
    </message>
    <message>
        <source>Neither the manual nor the web page could be opened.</source>
        <translation>Nie można otworzyć ani instrukcji, ani strony internetowej.</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Minimalizuj</translation>
    </message>
    <message>
        <source>Maximise</source>
        <translation>Maksymalizuj</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Zamknij</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Przywróć</translation>
    </message>
    <message>
        <source>Start byte can&apos;t share byte with other data.</source>
        <translation>Bajt startowy nie może współdzielić bajtu z innymi danymi.</translation>
    </message>
    <message>
        <source>Required byte can&apos;t share byte with other data.</source>
        <translation>Bajt wymagany nie może współdzielić bajtu z innymi danymi.</translation>
    </message>
    <message>
        <source>Profile contains errors:</source>
        <translation>Profil zawiera błędy:</translation>
    </message>
    <message>
        <source>%1 was not opened: the recovered changes are in the editor.</source>
        <translation>Nie otwarto pliku %1: w edytorze są odzyskane zmiany.</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Anuluj</translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation>Niezapisane zmiany</translation>
    </message>
    <message>
        <source>There are some unsaved changes.
Are you sure to load profile without saving?</source>
        <translation>Istnieją niezapisane zmiany.
Czy na pewno wczytać profil bez zapisywania?</translation>
    </message>
    <message>
        <source>Save and load</source>
        <translation>Zapisz i wczytaj</translation>
    </message>
    <message>
        <source>Load without saving</source>
        <translation>Wczytaj bez zapisywania</translation>
    </message>
    <message>
        <source>There are some unsaved changes.
Are you sure to close application without saving?</source>
        <translation>Istnieją niezapisane zmiany.
Czy na pewno zamknąć program bez zapisywania?</translation>
    </message>
    <message>
        <source>Save and exit</source>
        <translation>Zapisz i zakończ</translation>
    </message>
    <message>
        <source>Exit without saving</source>
        <translation>Zakończ bez zapisywania</translation>
    </message>
    <message>
        <source>There are some unsaved changes.
Are you sure to create new profile without saving?</source>
        <translation>Istnieją niezapisane zmiany.
Czy na pewno utworzyć nowy profil bez zapisywania?</translation>
    </message>
    <message>
        <source>Save and create</source>
        <translation>Zapisz i utwórz</translation>
    </message>
    <message>
        <source>Create without saving</source>
        <translation>Utwórz bez zapisywania</translation>
    </message>
    <message>
        <source>New profile</source>
        <translation>Nowy profil</translation>
    </message>
    <message>
        <source>Choose device type</source>
        <translation>Wybierz typ urządzenia</translation>
    </message>
    <message>
        <source>Load profile</source>
        <translation>Wczytaj profil</translation>
    </message>
    <message>
        <source>Dalmix2 and Dalmix3 files (*.dx2 *.zepdx3)</source>
        <translation>Pliki Dalmix2 i Dalmix3 (*.dx2 *.zepdx3)</translation>
    </message>
    <message>
        <source>Unable to load file.</source>
        <translation>Nie można wczytać pliku.</translation>
    </message>
    <message>
        <source>File loaded succesfully.</source>
        <translation>Plik wczytano pomyślnie.</translation>
    </message>
    <message>
        <source>Loading profile</source>
        <translation>Wczytywanie profilu</translation>
    </message>
    <message>
        <source>Saving composition</source>
        <translation>Zapisywanie profilu</translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation>Proszę czekać...</translation>
    </message>
    <message>
        <source>profile</source>
        <translation>profil</translation>
    </message>
    <message>
        <source>Dalmix3 file (*.zepdx3)</source>
        <translation>Plik Dalmix3 (*.zepdx3)</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 już istnieje.
Czy chcesz go zastąpić?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Zastąp</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>Zapisz jako</translation>
    </message>
    <message>
        <source>Save anyway</source>
        <translation>Zapisz mimo to</translation>
    </message>
    <message>
        <source>Profile saved succesfully</source>
        <translation>Profil zapisano pomyślnie</translation>
    </message>
    <message>
        <source>Profile saving failed</source>
        <translation>Zapisywanie profilu nie powiodło się</translation>
    </message>
    <message>
        <source>the file is incomplete</source>
        <translation>plik jest niekompletny</translation>
    </message>
    <message>
        <source>the file is damaged</source>
        <translation>plik jest uszkodzony</translation>
    </message>
    <message>
        <source>the file was written by another version of the program</source>
        <translation>plik zapisała inna wersja programu</translation>
    </message>
    <message>
        <source>the profile in it does not load</source>
        <translation>zapisanego w nim profilu nie można wczytać</translation>
    </message>
    <message>
        <source>The unsaved changes cannot be kept for recovery: %1</source>
        <translation>Niezapisanych zmian nie można zachować do odzyskania: %1</translation>
    </message>
    <message>
        <source>%1 was changed after the recovered changes were kept.
Do you want to replace it?</source>
        <translation>Plik %1 zmieniono po zachowaniu odzyskanych zmian.
Czy chcesz go zastąpić?</translation>
    </message>
    <message>
        <source>Recover the unsaved changes of %1 from %2?</source>
        <translation>Odzyskać niezapisane zmiany profilu %1 z %2?</translation>
    </message>
    <message>
        <source>The file was changed since then.</source>
        <translation>Plik zmieniono od tamtej pory.</translation>
    </message>
    <message>
        <source>Recover</source>
        <translation>Odzyskaj</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Odrzuć</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Później</translation>
    </message>
    <message>
        <source>%1 (changed since)</source>
        <translation>%1 (zmieniony od tamtej pory)</translation>
    </message>
    <message>
        <source>The unsaved changes of a recovery file cannot be recovered: %1.
The file was set aside as %2.</source>
        <translation>Niezapisanych zmian z pliku odzyskiwania nie można odzyskać: %1.
Plik odłożono jako %2.</translation>
    </message>
    <message>
        <source>Recovery files left for the next start to look at: %1.</source>
        <translation>Pliki odzyskiwania pozostawione do przejrzenia przy następnym uruchomieniu: %1.</translation>
    </message>
    <message>
        <source>Recovery files whose unsaved changes cannot be recovered: %1. They were set aside in %2:</source>
        <translation>Pliki odzyskiwania, z których nie można odzyskać niezapisanych zmian: %1. Odłożono je w %2:</translation>
    </message>
    <message>
        <source>And %1 more.</source>
        <translation>I jeszcze %1.</translation>
    </message>
    <message>
        <source>not saved</source>
        <translation>nie zapisano</translation>
    </message>
    <message>
        <source>%1 (not saved)</source>
        <translation>%1 (nie zapisano)</translation>
    </message>
    <message>
        <source>The unsaved changes of %1 from %2 were discarded.</source>
        <translation>Odrzucono niezapisane zmiany %1 z %2.</translation>
    </message>
</context>
<context>
    <name>Worker</name>
    <message>
        <source>Cannot open serial port</source>
        <translation>Nie można otworzyć portu szeregowego</translation>
    </message>
    <message>
        <source>Failed to connect.</source>
        <translation>Nie udało się połączyć.</translation>
    </message>
    <message>
        <source>Send failed. There&apos;s no data to send.</source>
        <translation>Wysyłanie nie powiodło się. Brak danych do wysłania.</translation>
    </message>
    <message>
        <source>Send failed. Unable to send any data.</source>
        <translation>Wysyłanie nie powiodło się. Nie udało się wysłać żadnych danych.</translation>
    </message>
    <message>
        <source>Send failed. Sent %i out of %i</source>
        <translation>Wysyłanie nie powiodło się. Wysłano %i z %i</translation>
    </message>
</context>
</TS>
