; Inno Setup 6.3+ script of the Windows installer "ferl-setup-<version>.exe".
;   iscc /DAppVersion=1.5.0 /DDeployDir=C:\src\quorvel\dist\quorvel packaging\windows\ferl-setup.iss
; The update flow starts this installer with /VERYSILENT /SUPPRESSMSGBOXES /NORESTART /SP- after the
; program has closed its stores; it must replace the program in place, without questions and without
; touching the user's data (Documents, %APPDATA%\Ferl, %LOCALAPPDATA%\Ferl), and start it again.

#ifndef AppVersion
  #error Pass the version: /DAppVersion=1.5.0
#endif
#ifndef DeployDir
  #error Pass the folder windeployqt filled: /DDeployDir=...
#endif

[Setup]
; Never change the AppId: it is how a new version finds the installed one.
AppId={{1183E4FF-B1A6-4D2D-B04F-8FA028F2C5FE}
AppName=Quorvel
AppVersion={#AppVersion}
AppPublisher=Quorvel
; A per-user installation: a silent update needs no elevation and shows no UAC prompt.
PrivilegesRequired=lowest
DefaultDirName={localappdata}\Programs\Quorvel
DisableProgramGroupPage=yes
DisableDirPage=auto
UsePreviousAppDir=yes
ArchitecturesAllowed=x64compatible
ArchitecturesInstallIn64BitMode=x64compatible
OutputDir=..\..\dist
OutputBaseFilename=ferl-setup-{#AppVersion}
SetupIconFile=..\..\assets\icons\quorvel.ico
UninstallDisplayIcon={app}\quorvel.exe
UninstallDisplayName=Quorvel
Compression=lzma2
SolidCompression=yes
WizardStyle=modern
; A copy still running (started again by the user meanwhile) is closed, not waited for.
CloseApplications=force
RestartApplications=no

[Languages]
Name: "russian"; MessagesFile: "compiler:Languages\Russian.isl"

[Tasks]
Name: "desktopicon"; Description: "{cm:CreateDesktopIcon}"; GroupDescription: "{cm:AdditionalIcons}"

[Files]
Source: "{#DeployDir}\*"; DestDir: "{app}"; Flags: ignoreversion recursesubdirs createallsubdirs

[Icons]
Name: "{autoprograms}\Quorvel"; Filename: "{app}\quorvel.exe"
Name: "{autodesktop}\Quorvel"; Filename: "{app}\quorvel.exe"; Tasks: desktopicon

[Run]
; No skipifsilent: after a silent update the new version starts in place of the old one.
Filename: "{app}\quorvel.exe"; Description: "{cm:LaunchProgram,Quorvel}"; Flags: nowait postinstall
