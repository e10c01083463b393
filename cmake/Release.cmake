# What the game's package says of it, in one place: who maintains it, where it
# lives, its summary and description, and every release. The package's control
# fields, its changelog, the AppStream metainfo, the manual page and --version
# are all written from these.

set(DISCFALL_MAINTAINER "Discfall developers <discfall@users.noreply.github.com>"
    CACHE STRING "The package's maintainer: NAME <ADDRESS>")
set(DISCFALL_HOMEPAGE "https://discfall.github.io/"
    CACHE STRING "The game's web page; the AppStream screenshots are published below it")

set(DISCFALL_SUMMARY "Flick a disc, knock the targets into the pocket")
set(DISCFALL_DESCRIPTION "A 2D touch game: drag to aim, release to shoot a disc and knock \
the target discs into the pocket within three shots. Levels are three table sections each; \
the coins they pay buy disc skins and upgrades. Putting courses are played alone or by up to \
four players taking turns on one device, against the computer if you like, and a course \
editor paints new ones.")

# Every release, newest first: "VERSION|YYYY-MM-DD|what changed". The newest is
# the project's version.
set(DISCFALL_RELEASES
  "0.1.0|2027-01-01|First release: the level mode with disc skins and upgrades, putting courses for one to four players with scoreboards and records, computer players, and the course editor.")

list(GET DISCFALL_RELEASES 0 _newest)
string(REPLACE "|" ";" _newest "${_newest}")
list(GET _newest 0 _newest_version)
list(GET _newest 1 DISCFALL_RELEASE_DATE)
if(NOT _newest_version STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "The newest release in cmake/Release.cmake is ${_newest_version}, "
    "the project's version is ${PROJECT_VERSION}: add a release for it")
endif()
string(REGEX MATCH "^(.*[^ ]) *<([^>]+)>$" _maintainer_ok "${DISCFALL_MAINTAINER}")
if(NOT _maintainer_ok)
  message(FATAL_ERROR "DISCFALL_MAINTAINER must read NAME <ADDRESS>, not '${DISCFALL_MAINTAINER}'")
endif()
set(DISCFALL_MAINTAINER_NAME "${CMAKE_MATCH_1}")
set(DISCFALL_MAINTAINER_ADDRESS "${CMAKE_MATCH_2}")
