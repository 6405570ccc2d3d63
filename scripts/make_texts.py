#!/usr/bin/env python3
"""Writes the shipped texts in Shift-JIS (cp932) with CR LF line ends:

  resources/xr_system/INDEX.HTM   the help page that ﾍﾙﾌﾟ and F7 open (laid into XR_SYSTEM)
  resources/templates/readme.txt  the readme that the version window opens from the program's
                                  current folder (laid into the working folder beside DUM_*)

Run:  python3 scripts/make_texts.py   (the files are rewritten)
"""

import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")

INDEX_HTM = """\
<!DOCTYPE html>
<html lang="ja">
<head>
<meta http-equiv="Content-Type" content="text/html; charset=Shift_JIS">
<title>Quorvex ヘルプ</title>
<style>
body { font-family: "IPAGothic", "IPAPGothic", sans-serif; margin: 2em; line-height: 1.6; color: #202830; background: #f4f6f9; }
h1 { font-size: 1.6em; border-bottom: 2px solid #8090a8; }
h2 { font-size: 1.2em; margin-top: 1.6em; color: #304868; }
table { border-collapse: collapse; }
th, td { border: 1px solid #a8b4c4; padding: 0.25em 0.7em; text-align: left; vertical-align: top; }
th { background: #e2e8f0; white-space: nowrap; }
kbd { border: 1px solid #8090a8; border-radius: 3px; padding: 0 0.3em; background: #ffffff; }
</style>
</head>
<body>
<h1>Quorvex ヘルプ</h1>

<p>Quorvex は、白血球分類などの目視算定で、細胞の種類（項目）ごとの数をキーボードで数えるプログラムです。
最大32項目にそれぞれ「加算キー」と「減算キー」を割り当て、キーを押すたびにその項目が1つ増え（または減り）ます。
各項目の数と百分率、合計、3つのグループ合計、ヒストグラムが画面に表示され、合計が目標数（例：100）に達するとお知らせします。</p>

<h2>メイン画面</h2>
<ul>
<li><b>上段</b>：検査日、患者情報（Name・Birthday・Age・Sex・ID）、施設名と検査名のボタン、担当者の選択欄。</li>
<li><b>中段</b>：12個の任意項目（測定値）、NEW・OPEN・SAVE・PRINTER・EXPORT の各ボタン、各項目の百分率のヒストグラム。</li>
<li><b>下段</b>：32項目の欄。項目ごとに、名前のボタン（押すと名前を変更）、カウント数、百分率、
△（1つ加算）、▽（1つ減算）、C（その項目を0に戻す）があります。百分率が基準範囲より低いと「 L」、高いと「 H」が付きます。</li>
<li><b>最下段</b>：SUM OF ITEM_1〜3（グループ合計）、合計（Total）、目標数、「Show Key」「Sound On」、音の選択。</li>
</ul>

<h2>キーで数える</h2>
<ul>
<li>画面右下に「Keyboard on」と表示されている間、割り当てたキーを押すとその項目が数えられます。</li>
<li>初期設定では、数字キー（テンキーまたは上段の数字）<kbd>1</kbd>〜<kbd>0</kbd> が項目1〜10の加算、そのすぐ下の文字キー
<kbd>q</kbd>〜<kbd>p</kbd> が減算です。項目11〜13は <kbd>a</kbd> <kbd>s</kbd> <kbd>d</kbd> で加算、<kbd>z</kbd> <kbd>x</kbd> <kbd>c</kbd> で減算します。</li>
<li>キーの割り当ては「keyboard」で変えられます。「Show Key」にチェックを入れると、△▽ボタンに割り当てたキーが表示されます。</li>
<li>カウント数は0〜9999の範囲です。カウント欄に直接数字を入力することもできます。</li>
<li>他の欄に入力したあとは、画面の空いている所をクリックするか <kbd>F1</kbd> を押すと、キーで数える状態に戻ります。</li>
<li>日本語入力（IME）はオフにしてお使いください。</li>
</ul>

<h2>画面上の文字ボタン</h2>
<table>
<tr><th>ﾍﾙﾌﾟ</th><td>このヘルプを開きます。メイン画面は最小化されます（<kbd>F5</kbd> で元に戻ります）。</td></tr>
<tr><th>ｳﾞｧｰｼﾞｮﾝ情報</th><td>版数を表示します。「Readme.txt」で readme を開きます。メールアドレスを押すと問い合わせメールを作り、Quorvex を終了します（保存していない変更があれば、先に保存するか尋ねます）。</td></tr>
<tr><th>Data Folder</th><td>検査結果を保存するフォルダを設定します。その中に「Zornak_F」フォルダが作られます。</td></tr>
<tr><th>Add</th><td>担当医・検査担当者の一覧を編集します。</td></tr>
<tr><th>S</th><td>SUM OF ITEM_1〜3 に含める項目を選びます。「%」「Co」で、グループ合計を百分率で表示するか、カウント数で表示するかを切り替えます。</td></tr>
<tr><th>R.I.</th><td>基準範囲（男性・女性の下限と上限）を項目ごとに設定します。</td></tr>
<tr><th>Comment</th><td>コメント（30行）を入力します。先に患者の氏名を入力してください。</td></tr>
<tr><th>Image</th><td>画像（4枚まで）と3つのコメントの画像シートを開きます。先に患者の氏名を入力してください。</td></tr>
<tr><th>keyboard</th><td>項目ごとの加算キーと減算キーを設定します。</td></tr>
<tr><th>三角・四角</th><td>音の選択欄の右にある三角で選んだ音を再生し、四角で止めます。「Sound On」にチェックを入れると、数えるたびにこの音が鳴ります。</td></tr>
<tr><th>All Clear</th><td>確認のあと、すべてのカウントを0に戻します。</td></tr>
<tr><th>目標数の枠</th><td>「Message In Counting」の目標総カウント数（初期値100）を変更します。</td></tr>
<tr><th>C</th><td>確認のあと、その項目のカウントだけを0に戻します。</td></tr>
</table>

<h2>ファンクションキー</h2>
<table>
<tr><th><kbd>F1</kbd></th><td>他の欄に入力したあと、キーで数える状態に戻ります（ビープ音が鳴ります）。</td></tr>
<tr><th><kbd>F2</kbd></th><td>ヒストグラムを表示します。</td></tr>
<tr><th><kbd>F3</kbd></th><td>ヒストグラムを消します。</td></tr>
<tr><th><kbd>F4</kbd></th><td>メイン画面を最小化します。</td></tr>
<tr><th><kbd>F5</kbd></th><td>最小化したメイン画面を元に戻します。</td></tr>
<tr><th><kbd>F6</kbd></th><td>画像シートを開きます（患者の氏名が必要です）。</td></tr>
<tr><th><kbd>F7</kbd></th><td>このヘルプを開きます。メイン画面は最小化されます。</td></tr>
</table>

<h2>保存と出力</h2>
<ul>
<li><b>SAVE</b>：表示中の検査結果を保存し、画面を次の検査のために空にします。</li>
<li><b>OPEN</b>：保存した結果の一覧を開き、氏名やIDで検索して呼び出したり削除したりします。</li>
<li><b>NEW</b>：新しい検査を始めます。保存していない変更があれば、先に保存するか尋ねます。</li>
<li><b>EXPORT</b>：表示中の結果、または保存したすべての結果を CSV ファイルに書き出します。</li>
<li><b>PRINTER</b>：結果を A4 用紙1枚の報告書として印刷します。</li>
<li>メイン画面を閉じると終了してよいか確認し、保存していない変更があれば保存するか尋ねます。</li>
</ul>

<h2>設定の保存場所</h2>
<p>項目名・キー・グループ・基準範囲などの設定は、作業フォルダの中の「XR_SYSTEM」フォルダに保存されます。
設定ファイルがなくなったときは、作業フォルダの「DUM_」で始まる初期設定ファイルから自動的に作り直されます。</p>
</body>
</html>
"""

README_TXT = """\
Quorvex  Ver.3.71
======================================================================

■ Quorvex とは
  臨床検査室で、白血球分類などの目視算定を行うためのカウンタープログラムです。
  最大32項目に加算キーと減算キーを割り当て、キーを押して数えます。各項目の数と
  百分率、グループ合計、ヒストグラムを表示し、合計が目標数（例：100）に達すると
  お知らせします。結果は患者情報・コメント・画像とともに保存し、検索、CSV 出力、
  印刷ができます。
  付属の Zivedo は、すべての検査結果を削除するときに Quorvex が起動する
  結果ファイル削除用のプログラムです。

■ 起動のしかた
  プログラムのフォルダで次のコマンドを実行します。
      bash scripts/run.sh
  初回は必要なパッケージを導入してプログラムを作成し、作業フォルダ
  （標準では ホームフォルダの「Quorvex」）を用意してから起動します。
  作業フォルダは環境変数 QUORVEX_HOME で変更できます。

■ 設定と結果の保存場所
  ・設定   ：作業フォルダの「XR_SYSTEM」フォルダ
              （項目名、キー、グループ、基準範囲、施設名、担当者一覧、患者名簿など）
  ・初期設定：作業フォルダの「DUM_」で始まるファイル
              （XR_SYSTEM の設定ファイルがないときに、ここから作り直されます）
  ・検査結果：データフォルダの「Zornak_F」フォルダ（DATA_A.QV, DATA_B.QV, DATA_C.QV）
              データフォルダは画面右上の「Data Folder」で設定します。
              初期状態では作業フォルダです。
  ・CSV 出力：作業フォルダの BOOK_01.CSV（表示中の結果）と B_DATABASE.CSV（全結果）

■ 使い方
  画面の「ﾍﾙﾌﾟ」または F7 キーでヘルプを表示します。
"""


def write(path, text):
    data = text.replace("\r\n", "\n").replace("\n", "\r\n").encode("cp932")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    print("%-10s %6d bytes" % (os.path.basename(path), len(data)))


def main():
    write(os.path.join(ROOT, "xr_system", "INDEX.HTM"), INDEX_HTM)
    write(os.path.join(ROOT, "templates", "readme.txt"), README_TXT)
    return 0


if __name__ == "__main__":
    sys.exit(main())
