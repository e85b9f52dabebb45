COPY *.* SUB
CD SUB
A x
