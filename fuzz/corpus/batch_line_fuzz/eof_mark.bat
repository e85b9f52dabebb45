ECHO a
ECHO after the end mark
