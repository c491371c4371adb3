# "cpack -G DEB" in the build directory makes velmora_VERSION_amd64.deb from
# the install rules. The shared-library dependencies (Qt 6, libswe) are read
# from the programs by dpkg-shlibdeps; the packages the programs need at run
# time without linking them are named here (the X11 platform plugin comes with
# libqt6gui6 itself):
#   qt6-translations-l10n   Qt's own German dialog texts (qtbase_de.qm)
#   swe-basic-data, swe-standard-data   ephemeris files in /usr/share/libswe/ephe
#   fonts-dejavu-core       the wheel's fallback symbol font
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Velmora developers")
set(CPACK_PACKAGE_CONTACT "The Velmora developers <velmora@velmora.de>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "horoscope program: birth charts, synastries and transits")
set(CPACK_PACKAGE_DESCRIPTION
    "Velmora records persons and places and computes birth charts, synastries\n"
    "and transits with the Swiss Ephemeris. It draws the chart wheel with lists\n"
    "of the positions and aspects and prints charts. The command-line companion\n"
    "velmora-cli computes, exports and checks the same charts without a window.\n"
    "The program speaks German and English.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velmora.de/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-translations-l10n, swe-basic-data, swe-standard-data, fonts-dejavu-core, libical3")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-core")
# Directories such as /usr/share/man/de belong to other packages; the archive
# lists only ours and the files.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
