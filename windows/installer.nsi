; The Windows installer of Pelkonv, made by makensis in the Windows build
; (windows/CMakeLists.txt, target "installer"). The build defines:
;   ARCH          win64 or win32
;   VERSION       the program's version, "3.04"
;   FILE_VERSION  the same as four numbers, "3.4.0.0"
;   COPYRIGHT     the copyright notice of the version information
;   PROGRAM       Pelkonv.exe, CLI pelkonv-cli.exe, ICON the program's icon
;   LICENSE       the licence's text
;   OUTFILE       the installer to write
; It installs both executables and the licence into Program Files, a Start
; menu shortcut and an uninstaller that Add or Remove Programs lists; /S
; installs or uninstalls without asking.

Unicode true
!if "${ARCH}" == "win64"
  Target amd64-unicode
  InstallDir "$PROGRAMFILES64\Pelkonv"
!else
  Target x86-unicode
  InstallDir "$PROGRAMFILES\Pelkonv"
!endif
; Like the programs it installs: Windows Vista / Server 2008 and later.
PESubsysVer 6.0
ManifestSupportedOS all
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

Name "Pelkonv"
OutFile "${OUTFILE}"
BrandingText "Pelkonv ${VERSION}"
ShowInstDetails show
ShowUninstDetails show

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Pelkonv"
!define UNINSTALLER "uninstall.exe"
!define SHORTCUT "$SMPROGRAMS\Pelkonv.lnk"
!define DESCRIPTION "Konwerter logu Vardun do formatu ADIF"
!define DOCUMENTS "%USERPROFILE%\Documents"
; Installed again, Pelkonv goes where it is already.
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Kreator zainstaluje program Pelkonv \
${VERSION}, konwerter logu Vardun do formatu ADIF.$\r$\n$\r$\n$_CLICK"
; The GPL asks nobody to agree to it in order to use the program: the page
; shows it, and "Dalej" goes on.
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Pelkonv jest wolnym oprogramowaniem: \
wolno go rozpowszechniać i zmieniać na warunkach Powszechnej Licencji \
Publicznej GNU (GPL) w wersji 3 lub dowolnej późniejszej. $_CLICK"
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"

!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Polish"

VIProductVersion "${FILE_VERSION}"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=${LANG_POLISH} "ProductName" "Pelkonv"
VIAddVersionKey /LANG=${LANG_POLISH} "CompanyName" "Pelkonv"
VIAddVersionKey /LANG=${LANG_POLISH} "FileDescription" "Instalator programu Pelkonv"
VIAddVersionKey /LANG=${LANG_POLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_POLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_POLISH} "LegalCopyright" "${COPYRIGHT}"

Section
  ; For every user of the machine, as Program Files is.
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "/oname=Pelkonv.exe" "${PROGRAM}"
  File "/oname=pelkonv-cli.exe" "${CLI}"
  File "/oname=LICENSE.txt" "${LICENSE}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  ; The shortcut starts Pelkonv in the user's documents, where "Znajdź"
  ; then opens and bare names lead, rather than in Program Files: its
  ; working folder is $OUTDIR, which the system expands for each user.
  StrCpy $OUTDIR "${DOCUMENTS}"
  CreateShortcut "${SHORTCUT}" "$INSTDIR\Pelkonv.exe" "" \
    "$INSTDIR\Pelkonv.exe" 0 SW_SHOWNORMAL "" "${DESCRIPTION}"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Pelkonv"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Pelkonv"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Pelkonv.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" \
    '"$INSTDIR\${UNINSTALLER}"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" \
    '"$INSTDIR\${UNINSTALLER}" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ; In KiB, as Add or Remove Programs reads it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" "$0"
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\Pelkonv.exe"
  Delete "$INSTDIR\pelkonv-cli.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\${UNINSTALLER}"
  ; Only when empty: what the user put there stays.
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; The uninstalling user's records of conversions, which the program keeps
  ; in its folder of the user's local application data (only what it put
  ; there, and the folder when that leaves it empty).
  ReadEnvStr $1 LOCALAPPDATA
  ${If} "$1" != ""
    Delete "$1\Pelkonv\run-*"
    RMDir "$1\Pelkonv"
  ${EndIf}

  ; The uninstaller runs as a copy of itself in a folder of its own in TEMP,
  ; which Windows removes at the next start, the copy first. The folder goes
  ; then too, as it is empty by the time it comes a second time.
  ${GetParent} "$EXEDIR" $0
  ${If} "$EXEDIR" != "$INSTDIR"
  ${AndIf} "$0" == "$TEMP"
    SetDetailsPrint none
    RMDir /REBOOTOK "$EXEDIR"
    SetDetailsPrint lastused
  ${EndIf}
SectionEnd
