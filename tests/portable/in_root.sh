#!/bin/sh
# The program the rig starts: the portable game inside a minimal root, with a clean environment
# but for the display and OpenAL's settings, started from the folder KELVARIN_ROOT_CWD as
# KELVARIN_ROOT_PROGRAM (both paths inside the root KELVARIN_ROOT). The chroot and the shell
# inside replace one another, so the rig's process id is the game's and its status the game's.
exec chroot "$KELVARIN_ROOT" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 \
    DISPLAY="$DISPLAY" XAUTHORITY="${XAUTHORITY:-}" \
    ALSOFT_CONF="$ALSOFT_CONF" ALSOFT_DRIVERS="$ALSOFT_DRIVERS" \
    /bin/sh -c 'cd "$1" && exec "$2"' kelvarin "$KELVARIN_ROOT_CWD" "$KELVARIN_ROOT_PROGRAM"
