# What an installed game carries besides its program and data, and the Debian
# package. The texts come from cmake/Release.cmake.

set(DISCFALL_APPSTREAM_ID io.github.discfall.Discfall)
set(PACKAGING_OUT ${CMAKE_BINARY_DIR}/packaging)

# discfall_wrap(TEXT WIDTH FIRST NEXT OUT): TEXT's words in lines of at most
# WIDTH columns, the first line starting with FIRST, the others with NEXT.
function(discfall_wrap text width first next out)
  # Semicolons would split CMake's lists: they travel as a placeholder.
  string(REPLACE ";" "<semicolon>" text "${text}")
  string(REGEX REPLACE "[ \n]+" ";" words "${text}")
  set(lines "")
  set(line "${first}")
  set(fresh TRUE)
  foreach(word IN LISTS words)
    string(LENGTH "${line} ${word}" length)
    if(fresh)
      string(APPEND line "${word}")
      set(fresh FALSE)
    elseif(length GREATER width)
      string(APPEND lines "${line}\n")
      set(line "${next}${word}")
    else()
      string(APPEND line " ${word}")
    endif()
  endforeach()
  string(REPLACE "<semicolon>" ";" text "${lines}${line}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# discfall_changelog_date(YYYY-MM-DD OUT): the date as a changelog writes it,
# "Fri, 01 Jan 2027 00:00:00 +0000" (the weekday by Sakamoto's rule).
function(discfall_changelog_date iso out)
  string(REGEX MATCH "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$" ok "${iso}")
  if(NOT ok)
    message(FATAL_ERROR "A release date must read YYYY-MM-DD, not '${iso}'")
  endif()
  math(EXPR year "${CMAKE_MATCH_1}")
  math(EXPR month "1${CMAKE_MATCH_2} - 100")
  set(day "${CMAKE_MATCH_3}")
  math(EXPR day_number "1${day} - 100")
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  list(GET months ${index} month_name)
  if(month LESS 3)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR weekday
    "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day_number}) % 7")
  list(GET weekdays ${weekday} weekday_name)
  set(${out} "${weekday_name}, ${day} ${month_name} ${CMAKE_MATCH_1} 00:00:00 +0000" PARENT_SCOPE)
endfunction()

function(discfall_xml_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The changelog and the AppStream releases, newest first.
set(changelog "")
set(DISCFALL_APPSTREAM_RELEASES "")
foreach(release IN LISTS DISCFALL_RELEASES)
  string(REPLACE "|" ";" fields "${release}")
  list(GET fields 0 version)
  list(GET fields 1 date)
  list(GET fields 2 note)
  discfall_changelog_date(${date} stamp)
  discfall_wrap("${note}" 78 "  * " "    " item)
  string(APPEND changelog "discfall (${version}) unstable; urgency=medium\n\n${item}\n\n"
    " -- ${DISCFALL_MAINTAINER}  ${stamp}\n\n")
  discfall_xml_escape("${note}" note)
  string(APPEND DISCFALL_APPSTREAM_RELEASES
    "    <release version=\"${version}\" date=\"${date}\">\n"
    "      <description>\n        <p>${note}</p>\n      </description>\n    </release>\n")
endforeach()
string(STRIP "${changelog}" changelog)
file(CONFIGURE OUTPUT ${PACKAGING_OUT}/changelog CONTENT "${changelog}\n" @ONLY)

# The package's copyright file in Debian's machine-readable form, with the
# licence's text from LICENSE.
file(READ ${CMAKE_SOURCE_DIR}/LICENSE licence)
string(REGEX REPLACE "^MIT License\n\n(Copyright[^\n]*)\n\n" "" licence_text "${licence}")
set(DISCFALL_COPYRIGHT "${CMAKE_MATCH_1}")
string(REPLACE "Copyright (c) " "" DISCFALL_COPYRIGHT "${DISCFALL_COPYRIGHT}")
string(STRIP "${licence_text}" licence_text)
string(REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
string(REPLACE "\n" "\n " DISCFALL_LICENCE_TEXT " ${licence_text}")
configure_file(packaging/copyright.in ${PACKAGING_OUT}/copyright @ONLY)

# The screenshots software centres show, each made by the game itself, headless,
# from a fresh store: "NAME|CAPTION|OPTIONS". The first is the default one.
set(DISCFALL_SCREENSHOTS
  "level|Placing the cue disc at the start of a section|--scene Game --frames 120"
  "course|Two players taking turns on a putting course|--course Meadow --players Ann,Bob --autoplay --seed 2 --frames 900"
  "editor|The course editor|--scene CourseEditor --frames 30"
  "menu|The main menu|--scene MainMenu --frames 30")
set(SHOT_DIR ${CMAKE_BINARY_DIR}/screenshots)
set(shot_files "")
set(DISCFALL_APPSTREAM_SCREENSHOTS "")
set(kind " type=\"default\"")
foreach(shot IN LISTS DISCFALL_SCREENSHOTS)
  string(REPLACE "|" ";" fields "${shot}")
  list(GET fields 0 name)
  list(GET fields 1 caption)
  list(GET fields 2 options)
  separate_arguments(options UNIX_COMMAND "${options}")
  add_custom_command(OUTPUT ${SHOT_DIR}/${name}.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SHOT_DIR}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${SHOT_DIR}/${name}.db ${SHOT_DIR}/${name}.db-wal
      ${SHOT_DIR}/${name}.db-shm
    COMMAND discfall --headless --ads none --prefs ${SHOT_DIR}/${name}.db ${options}
      --screenshot ${SHOT_DIR}/${name}.png
    COMMAND ${CMAKE_COMMAND} -E rm -f ${SHOT_DIR}/${name}.db ${SHOT_DIR}/${name}.db-wal
      ${SHOT_DIR}/${name}.db-shm
    DEPENDS discfall
    COMMENT "Screenshot: ${caption}")
  list(APPEND shot_files ${SHOT_DIR}/${name}.png)
  string(APPEND DISCFALL_APPSTREAM_SCREENSHOTS
    "    <screenshot${kind}>\n"
    "      <caption>${caption}</caption>\n"
    "      <image type=\"source\" width=\"540\" height=\"960\">"
    "${DISCFALL_HOMEPAGE}screenshots/${name}.png</image>\n"
    "    </screenshot>\n")
  set(kind "")
endforeach()
add_custom_target(discfall_screenshots DEPENDS ${shot_files})

discfall_xml_escape("${DISCFALL_DESCRIPTION}" DISCFALL_DESCRIPTION_XML)
discfall_xml_escape("${DISCFALL_MAINTAINER_NAME}" DISCFALL_DEVELOPER_XML)
configure_file(packaging/${DISCFALL_APPSTREAM_ID}.metainfo.xml.in
  ${PACKAGING_OUT}/${DISCFALL_APPSTREAM_ID}.metainfo.xml @ONLY)

# The icon at every desktop size, painted by the game's own art code.
# Painted into the build tree as it is installed, so the window finds it the same way.
set(ICON_DIR ${CMAKE_BINARY_DIR}/share/icons/hicolor)
add_custom_command(OUTPUT ${ICON_DIR}/512x512/apps/discfall.png
  COMMAND make_icons ${ICON_DIR}
  DEPENDS make_icons
  COMMENT "Painting the game icon")
add_custom_target(discfall_icons ALL DEPENDS ${ICON_DIR}/512x512/apps/discfall.png)

# The manual page, from the game's option table; installed compressed, as are
# the changelog. gzip -n keeps no time stamp, so the package builds the same twice.
set(MAN_PAGE ${CMAKE_BINARY_DIR}/share/man/man6/discfall.6)
add_custom_command(OUTPUT ${MAN_PAGE}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/share/man/man6
  COMMAND make_manpage ${MAN_PAGE}
  COMMAND gzip -9nf ${MAN_PAGE}
  DEPENDS make_manpage
  COMMENT "Writing the manual page")
add_custom_command(OUTPUT ${PACKAGING_OUT}/changelog.gz
  COMMAND gzip -9nc ${PACKAGING_OUT}/changelog > ${PACKAGING_OUT}/changelog.gz
  DEPENDS ${PACKAGING_OUT}/changelog
  COMMENT "Compressing the changelog")
add_custom_target(discfall_docs ALL DEPENDS ${MAN_PAGE}.gz ${PACKAGING_OUT}/changelog.gz)

# Installed like a game: the program in games/, its data read-only in
# share/discfall, a desktop entry, the icon, the manual page, the metainfo and
# the package's documents.
# Installed programs are stripped, as with `cmake --install --strip`.
install(CODE "set(CMAKE_INSTALL_DO_STRIP TRUE)")
install(TARGETS discfall RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY data/ DESTINATION ${DISCFALL_INSTALL_DATADIR}/data
  PATTERN README EXCLUDE PATTERN seeds.txt EXCLUDE)
install(DIRECTORY courses/ DESTINATION ${DISCFALL_INSTALL_DATADIR}/courses
  FILES_MATCHING PATTERN "*.xml")
install(FILES packaging/discfall.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(DIRECTORY ${ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PACKAGING_OUT}/${DISCFALL_APPSTREAM_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PACKAGING_OUT}/copyright ${PACKAGING_OUT}/changelog.gz
  DESTINATION ${CMAKE_INSTALL_DOCDIR})

# A Debian package: `cpack -G DEB` in the release build (scripts/package).
discfall_wrap("${DISCFALL_DESCRIPTION}" 72 "" "" description)
set(CPACK_PACKAGE_NAME discfall)
set(CPACK_PACKAGE_VENDOR "Discfall")
set(CPACK_PACKAGE_CONTACT "${DISCFALL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${DISCFALL_MAINTAINER}")
set(CPACK_PACKAGE_HOMEPAGE_URL "${DISCFALL_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${DISCFALL_SUMMARY}")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${description}")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The mixer and the image library are opened at run time (after the first frame), so the
# package's library scan does not see them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libsdl2-mixer-2.0-0, libsdl2-image-2.0-0")
include(CPack)
