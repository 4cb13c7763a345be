# The Debian package: `cpack -G DEB` in a build folder packs what `cmake --install` installs, under
# /usr, with its dependencies from dpkg-shlibdeps. scripts/package makes it from the optimised
# build; the tests make it from theirs and check it (tests/desktop/install/).

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora-classes)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Velmora Classes")
set(CPACK_PACKAGE_CONTACT "Velmora Classes <support@velmoraclasses.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "courses, video lectures and tests of your institute")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The desktop client of the Velmora Classes institutes: sign-in, the course
catalogue and content, recorded lectures and live classes on its own media
engine, timed tests with the analysis of their results, live chat and polls,
doubts and comments, the store with its payment checkouts, study material and
PDFs.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://velmoraclasses.example")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Each build gets a revision of its own, so that apt takes a newer build of the same version as an
# upgrade: velmora-classes_1.0.0-<build>_amd64.deb.
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VELMORA_BUILD_NUMBER_VALUE})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
  GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# The libraries our binaries link, from the binaries (dpkg-shlibdeps); ours resolve beside them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the program loads or starts at run time, which no binary names: the image plug-ins for WebP
# pictures, the math and PDF viewers' scripts the app serves to its pages, the font of the emoji in
# chats and questions, and xdg-open for outside links. Qt's platform plug-ins and its other image
# plug-ins come with the Qt libraries linked (GUI, SVG), the browser engine's process with its
# library's. scripts/check-package checks each against the files it stands for.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-image-formats-plugins libjs-katex libjs-pdf
  fonts-noto-color-emoji xdg-utils)
list(JOIN CPACK_DEBIAN_PACKAGE_DEPENDS ", " CPACK_DEBIAN_PACKAGE_DEPENDS)

# Debian's own files of the package, added to the packed tree only (CPACK_INSTALL_SCRIPTS): the
# copyright, with the licence of the fonts compiled into the app, and the changelog of the build,
# dated by its commit so that the same commit packs the same.
set(doc_dir ${PROJECT_BINARY_DIR}/package-doc)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/app/resources/fonts/OFL.txt)
file(READ ${PROJECT_SOURCE_DIR}/app/resources/fonts/OFL.txt ofl)
string(REGEX REPLACE "\n+$" "" ofl "${ofl}")
string(REGEX REPLACE "\n([ \t]*\n)+" "\n.\n" ofl "${ofl}")
string(REPLACE "\n" "\n " ofl " ${ofl}")
configure_file(${PROJECT_SOURCE_DIR}/desktop/share/debian/copyright.in ${doc_dir}/copyright @ONLY)
execute_process(COMMAND git log -1 --format=%cD WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  OUTPUT_VARIABLE VELMORA_BUILD_DATE OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
if(VELMORA_BUILD_DATE STREQUAL "")
  string(TIMESTAMP VELMORA_BUILD_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
endif()
configure_file(${PROJECT_SOURCE_DIR}/desktop/share/debian/changelog.in ${doc_dir}/changelog.Debian @ONLY)
# gzip -9n: no name or time in the header, as Debian's tools compress.
execute_process(COMMAND gzip -9nf ${doc_dir}/changelog.Debian)
file(WRITE ${doc_dir}/install_doc.cmake "if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
  message(FATAL_ERROR \"only for CPack's staged install\")
endif()
file(INSTALL ${doc_dir}/copyright ${doc_dir}/changelog.Debian.gz
  DESTINATION ${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME}
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)\n")
set(CPACK_INSTALL_SCRIPTS ${doc_dir}/install_doc.cmake)

include(CPack)
