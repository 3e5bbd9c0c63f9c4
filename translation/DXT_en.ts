<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuration of LED remote displays</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TELVA - displays for weighing systems</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copyright (C) TELVA. All rights reserved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Describes the data frame of a weighing indicator as a display profile and sends it to an LED remote display.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The profile file (.zepdx3) to open.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No display to open the window on; --help tells what runs without one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Qt platform plugin that shows the window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A folder in which to look for platform plugins.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The Qt platform theme.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An additional Qt plugin to load.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The window&apos;s size and place, as WIDTHxHEIGHT+X+Y.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The window&apos;s icon.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The window&apos;s title.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lays the window out right to left.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The session to restore, given by the session manager.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The widget style (Fusion, ...).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A Qt style sheet file to apply.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prints the number of widgets left at the end.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Never grabs the mouse or the keyboard.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grabs the mouse and the keyboard as asked, in a debugger too.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The X display to open (X11).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The window&apos;s size and place, as -qwindowgeometry (X11).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The application name given to the window system (X11).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The window&apos;s title (X11).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The X visual to use (X11).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot write the output: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Communication</name>
    <message>
        <source>Invalid device selected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid IP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid mask</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CountingLineEdit</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogDevicePick</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device type</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogDisplaySettings</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore factory settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show device firmware</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show current profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set different profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter new network settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>192.168.0.11</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Netmask:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>255.255.255.0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set factory settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show device profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set device profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set device network settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending finished succesfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occured during sending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending canceled</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogNewProtocol</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose predefined profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create own string</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load from file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profiles</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogPreferences</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number display format:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hexadecimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogProgress</name>
    <message>
        <source>Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogQuestion</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DialogSendProtocol</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recent connections</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interface type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LAN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network card:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Interface:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending the configuration to the display through the serial port is possible only within 7 seconds from turning the display on. This time is indicated by scrolling &quot;&gt; &gt;&gt; &gt;&gt;&gt;&quot; symbols</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Some serial ports cannot be opened: permission denied.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Searching for serial ports...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>port out of range, not usable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not answering, so not listed: %1. Refresh to try again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QComboBox</name>
    <message>
        <source>Open the combo box selection popup</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QCommandLineParser</name>
    <message>
        <source>Displays help on commandline options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displays help including Qt specific options.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Displays version information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Usage: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>[options]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arguments:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Missing value after &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Advertising text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start</source>
        <comment>long</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Required</source>
        <comment>long</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result</source>
        <comment>long</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Negative</source>
        <comment>long</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font</source>
        <comment>long</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion</source>
        <comment>long</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overload</source>
        <comment>long</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underload</source>
        <comment>long</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <comment>long</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gross/Net</source>
        <comment>long</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fault</source>
        <comment>long</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not ready</source>
        <comment>long</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units</source>
        <comment>long</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimal</source>
        <comment>long</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Traffic lights</source>
        <comment>long</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <comment>long</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>G/N</source>
        <comment>short</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TL</source>
        <comment>short</comment>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Required bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Negative result byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Motion bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overload bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underload bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gross/Net bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fault bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not ready bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Units bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimal bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Traffic lights bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bidirectional protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No communication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 can&apos;t share bytes with other data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Both required bytes are on same position</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 are out of bounds</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecoveryChoice</name>
    <message>
        <source>Unsaved changes of these profiles were left behind. Recover the changes of which one?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard all</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Discard %n unsaved copies? This cannot be undone.</source>
        <translation>
            <numerusform>Discard %n unsaved copy? This cannot be undone.</numerusform>
            <numerusform>Discard %n unsaved copies? This cannot be undone.</numerusform>
        </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecoveryStore</name>
    <message>
        <source>The recovery file %1 cannot be read (%2). It was left where it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recovery file %1 cannot be taken over: its folder cannot be written. It was left where it is.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recovery file %1 is held by a copy of the program on the computer %2. It was left for that copy.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (another machine of that name)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The recovery folder %1 is not safe: %2. No recovery files are read or kept there.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionEndGuard</name>
    <message>
        <source>The profile has unsaved changes.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Toast</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UndoAnnouncement</name>
    <message>
        <source>empty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo: %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo: %1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>checked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not checked</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetBidirectionalFrame</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Byte %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetBytePicker</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0x</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Byte picker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 second byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 first byte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetBytePickerAction</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DEC</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HEX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0-127</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>128-255</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0-7F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>80-FF</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Range</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetBytePickerTab</name>
    <message>
        <source>Byte values %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>right arrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>left arrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>down arrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>up arrow</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>power on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>power off</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetHeaderAction</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetMarkerEdit</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New Column</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>General</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol frame length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial Interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transmision speed [bps]:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parity:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data bits:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>None</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Even</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Odd</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>300</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>600</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1200</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2400</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4800</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9600</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>14400</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>19200</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>28800</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>38400</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>57600</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>76800</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>115200</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>230400</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lan Interface</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TCP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>UDP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dualbyte marker marker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character sent:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First character:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second character:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Active state:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bit location:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ASCII Hex:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alternative character sent:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character displayed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Message:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Special command:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Paste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>from:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First byte:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second byte:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character for font Bold 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character for font Normal 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character for font Bold 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character for font Normal 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character for font Bold 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit oz byte(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit kg byte(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit lb byte(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit t byte(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit g byte(s):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Byte marker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dualbyte marker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bit marker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alternative marker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gross</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Net</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start position:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show every character:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show leading zeros:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only integer part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integer and decimal part</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Integer and decimal part with multiplier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimal character sent:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Decimal character displayed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to decimal settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ignored bytes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bit lenght:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Position of youngest bit in a byte:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bit field</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 1 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 1 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XXXXX00</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XXXXX0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XXXXXX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XXXXX.X</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XXXX.XX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XXX.XXX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>XX.XXXX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X.XXXXX</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 1 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 1 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Byte count:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Required byte 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Value:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Required byte 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space between characters:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text scroll speed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale sends the font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to font byte settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No unit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always display kg</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always display t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always display lb</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always display oz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Always display g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale sends units</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to unit byte settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor profile:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal dynamic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>External dynamic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reaction:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show last displayed content</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn display off after specified time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show message after specified time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show advertising text after specified time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10.0 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit advertising text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display all zeroes sent by indicator:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text style:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scroll speed:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to no communication</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Go to result zero</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrow right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrow left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrow down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrow up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Euro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bold</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Text:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display sends query</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display confirms receipt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display sends query and confirms receipt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RS-485 and Ethernet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ethernet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RS-485</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Scale terminal IP address:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receipt frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Query frame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending frequency:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10 Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User messages</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Underload:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Overload:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fault:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not ready:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Result area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bidirectional protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Traffic lights dry contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Do nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show predefined characters after specified time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.5 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.0 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2.0 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3.0 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4.0 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5.0 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6.0 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7.0 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8.0 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9.0 s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dry contact</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dry contact override displays:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Symbols</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrow right:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrow left:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrow up:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full light:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Character sent for</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arrow down:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove marker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name and connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Font, units and brightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In result area</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.5s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>7s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>9s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>32s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>64s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile parts</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetOverlay</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetProtocolFrame</name>
    <message numerus="yes">
        <source>Warnings</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Byte %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bytes %1 to %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data frame</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetTableCell</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Subtitle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add marker</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetToaster</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WidgetWarningAction</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Button</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WindowMain</name>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Theme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>English</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Polski</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Undo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Redo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+Z</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Protocol error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send protocol</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending finished succesfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>An error occured during sending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending canceled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neither the manual nor the web page could be opened.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximise</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start byte can&apos;t share byte with other data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Required byte can&apos;t share byte with other data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile contains errors:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not opened: the recovered changes are in the editor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unsaved changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are some unsaved changes.
Are you sure to load profile without saving?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save and load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load without saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are some unsaved changes.
Are you sure to close application without saving?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save and exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exit without saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are some unsaved changes.
Are you sure to create new profile without saving?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save and create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create without saving</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose device type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dalmix2 and Dalmix3 files (*.dx2 *.zepdx3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to load file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File loaded succesfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Loading profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saving composition</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>profile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dalmix3 file (*.zepdx3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Replace</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save as</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save anyway</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile saved succesfully</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Profile saving failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unsaved changes cannot be kept for recovery: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was changed after the recovered changes were kept.
Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recover the unsaved changes of %1 from %2?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file was changed since then.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recover</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Discard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (changed since)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unsaved changes of a recovery file cannot be recovered: %1.
The file was set aside as %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is incomplete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the file was written by another version of the program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the profile in it does not load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recovery files left for the next start to look at: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recovery files whose unsaved changes cannot be recovered: %1. They were set aside in %2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>And %1 more.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (not saved)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The unsaved changes of %1 from %2 were discarded.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Worker</name>
    <message>
        <source>Cannot open serial port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to connect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send failed. There&apos;s no data to send.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send failed. Unable to send any data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send failed. Sent %i out of %i</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
