date; sleep 5
type README.TXT | wc -l
if [ -f x ]; then echo y; fi
for f in a b; do echo $f; done
set -e; echo x
IF "%UNSET%"=="" date > D.TXT
COPY *.TXT ALL.DOC
COPY *.* README.TXT
TYPE D:\X
COPY README.TXT OUT\X
